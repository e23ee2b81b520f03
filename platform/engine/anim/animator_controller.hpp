#pragma once
// The definition of an animation state machine: parameters, layers, states and the
// transitions between them. Built once in code (usually through a builder such as
// make_quadruped_controller) and shared, immutable, by every Animator that runs it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AnimParamKind { Int, Trigger };

struct AnimParam {
  std::string name;
  AnimParamKind kind = AnimParamKind::Int;
  int initial = 0;  // ints only; triggers start unset
};

enum class AnimCompare {
  Equals,
  NotEquals,
  Greater,
  Less,
  TriggerSet,  // the trigger parameter is set; firing the transition consumes it
};

struct AnimCondition {
  int parameter = -1;  // index returned by add_int / add_trigger
  AnimCompare compare = AnimCompare::Equals;
  int value = 0;  // ignored for TriggerSet
};

// Marks a transition that may leave whatever state its layer is in.
inline constexpr int kAnyState = -1;

struct AnimTransition {
  int from = kAnyState;
  int to = 0;
  // Cross-fade in seconds of scaled time; 0 switches within the update that fires it.
  float duration = 0.0f;
  // Normalized time of the state being left at or after which the transition may fire
  // (1 = the end of the first play of the clip). Unset: it may fire at any time.
  std::optional<float> exit_time{};
  // Any-state transitions only: whether one may restart the state it leads to.
  bool can_transition_to_self = false;
  // Any-state transitions only, without exit time: it may also fire during a cross-fade,
  // cutting it short. The layer first settles in whichever of the two states weighs more
  // and leaves that one; a fade already heading for the transition's state goes on.
  bool interrupts = false;
  // All must hold. A transition without exit time needs at least one.
  std::vector<AnimCondition> conditions{};
};

struct AnimStateDef {
  std::string name;
  float clip_length = 1.0f;  // seconds, > 0
  bool loop = true;
  std::vector<AnimTransition> transitions;  // leaving this state, in evaluation order
};

struct AnimLayerDef {
  std::string name;
  std::vector<AnimStateDef> states;
  int default_state = 0;
  std::vector<AnimTransition> any_state_transitions;  // evaluated before the state's own
  bool has_interrupting = false;                      // some any-state transition cuts cross-fades
};

class AnimatorController {
 public:
  explicit AnimatorController(std::string name = "controller");

  // Parameter names are unique across kinds. Return the parameter's index.
  int add_int(std::string name, int initial = 0);
  int add_trigger(std::string name);

  // Returns the layer's index; layer 0 is the base layer.
  int add_layer(std::string name);
  // Returns the state's index within its layer. The first state added is the default.
  int add_state(int layer, std::string name, float clip_length, bool loop);
  void set_default_state(int layer, int state);
  // A transition from `t.from` (or from any state) to `t.to` within one layer.
  void add_transition(int layer, AnimTransition t);

  // -1 when there is none of that name.
  int find_parameter(std::string_view name) const;
  int find_state(int layer, std::string_view name) const;

  const std::string& name() const { return name_; }
  const std::vector<AnimParam>& parameters() const { return parameters_; }
  const std::vector<AnimLayerDef>& layers() const { return layers_; }
  const AnimLayerDef& layer(int index) const;

 private:
  int add_parameter(std::string name, AnimParamKind kind, int initial);

  std::string name_;
  std::vector<AnimParam> parameters_;
  std::vector<AnimLayerDef> layers_;
};

}  // namespace engine
