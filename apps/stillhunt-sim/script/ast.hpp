#pragma once
// The parsed form of a script: one command per statement, each remembering
// its line so that failures can name it. Only syntax is checked here; whether
// a class, field or object exists is for the runner to find out.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace sim {

// CLASS (the one live behaviour's object) or CLASS#N (the N-th live one, from
// 0, in creation order).
struct ClassRoot {
  std::string class_name;
  std::optional<int> instance{};

  bool operator==(const ClassRoot&) const = default;
};

// CLASS.FIELD (an object field) or CLASS.FIELD[I] (entry I of a list field).
struct FieldRoot {
  std::string class_name;
  std::string field;
  std::optional<int> index;

  bool operator==(const FieldRoot&) const = default;
};

// "NAME": the first object of that name.
struct NameRoot {
  std::string name;

  bool operator==(const NameRoot&) const = default;
};

using PathRoot = std::variant<ClassRoot, FieldRoot, NameRoot>;

// A scene object: a root and then child steps by index (".../0/1").
struct Path {
  PathRoot root;
  std::vector<int> children;

  bool operator==(const Path&) const = default;
};

// CLASS.MEMBER: a field or operation of the one live behaviour of CLASS;
// CLASS#N.MEMBER: of the N-th live one, from 0, in creation order.
struct MemberRef {
  std::string class_name;
  std::string member;
  std::optional<int> instance{};

  bool operator==(const MemberRef&) const = default;
};

struct Point3 {
  double x = 0;
  double y = 0;
  double z = 0;

  bool operator==(const Point3&) const = default;
};

// A literal of set and field: a number, a flag (true/false), a text or a
// vector (X Y Z). "1" and "0" stay numbers; comparing them with a flag is the
// runner's rule.
using Value = std::variant<double, bool, std::string, Point3>;

enum class AdFormat { banner, interstitial, rewarded, consent };

// Conditions.
struct StoreIs {
  std::string key;
  std::int32_t value = 0;
  bool operator==(const StoreIs&) const = default;
};
struct ActiveIs {  // "active PATH" or "inactive PATH"
  Path path;
  bool active = true;
  bool operator==(const ActiveIs&) const = default;
};
struct TextIs {
  Path path;
  std::string text;
  bool operator==(const TextIs&) const = default;
};
struct SliderIs {
  Path path;
  double value = 0;
  bool operator==(const SliderIs&) const = default;
};
// How a field condition compares: equal within the tolerance (a vector in
// each component), or an order against a number.
enum class Compare { equal, less, greater, less_equal, greater_equal };

struct FieldIs {
  MemberRef field;
  Value value;
  Compare compare = Compare::equal;
  bool operator==(const FieldIs&) const = default;
};
struct Logged {  // since the last "log" condition that held
  std::string line;
  bool operator==(const Logged&) const = default;
};
struct NotLogged {
  std::string line;
  bool operator==(const NotLogged&) const = default;
};
struct TimescaleIs {
  double value = 0;
  bool operator==(const TimescaleIs&) const = default;
};
struct SceneIs {
  int index = 0;
  bool operator==(const SceneIs&) const = default;
};
struct CountIs {
  std::string class_name;
  int count = 0;
  bool operator==(const CountIs&) const = default;
};
struct Near {
  Path path;
  Point3 point;
  double distance = 0;  // metres, not negative
  bool operator==(const Near&) const = default;
};
struct AdIs {
  AdFormat format = AdFormat::banner;
  bool showing = true;
  bool operator==(const AdIs&) const = default;
};

using Condition = std::variant<StoreIs, ActiveIs, TextIs, SliderIs, FieldIs, Logged, NotLogged,
                               TimescaleIs, SceneIs, CountIs, Near, AdIs>;

// Commands.
enum class PressAction {
  tap,   // down in the next frame, up in the one after
  down,  // held from the next frame on
  up,
};

constexpr double default_until_seconds = 60.0;

struct Frames {
  int count = 0;
  bool operator==(const Frames&) const = default;
};
struct RunFor {
  double seconds = 0;  // unscaled
  bool operator==(const RunFor&) const = default;
};
struct Until {
  Condition condition;
  double within_seconds = default_until_seconds;  // unscaled
  bool operator==(const Until&) const = default;
};
struct Expect {
  Condition condition;
  bool operator==(const Expect&) const = default;
};
struct Call {
  MemberRef operation;
  std::optional<std::int32_t> argument;
  bool operator==(const Call&) const = default;
};
struct SetField {
  MemberRef field;
  Value value;
  bool operator==(const SetField&) const = default;
};
struct KeyInput {
  std::string name;
  PressAction action = PressAction::tap;
  bool operator==(const KeyInput&) const = default;
};
struct ButtonInput {
  std::string name;
  PressAction action = PressAction::tap;
  bool operator==(const ButtonInput&) const = default;
};
struct AxisInput {
  std::string name;
  double value = 0;
  bool operator==(const AxisInput&) const = default;
};
struct StoreSet {
  std::string key;
  std::int32_t value = 0;
  bool operator==(const StoreSet&) const = default;
};
struct AdsControl {  // the ad network reads its own words
  std::vector<std::string> words;
  bool operator==(const AdsControl&) const = default;
};
struct Hit {
  Path path;
  int shots = 1;
  bool operator==(const Hit&) const = default;
};
struct DamagePlayer {
  double hit_points = 0;  // not negative
  bool operator==(const DamagePlayer&) const = default;
};

// Pointer, mouse, screen and object commands.
struct PointerInput {  // "pointer X Y", screen pixels
  double x = 0;
  double y = 0;
  bool operator==(const PointerInput&) const = default;
};
struct MouseInput {  // "mouse 0|1|2 [down|up]"
  int button = 0;
  PressAction action = PressAction::tap;
  bool operator==(const MouseInput&) const = default;
};
struct OrientationSet {  // "orientation portrait|landscape"
  bool portrait = false;
  bool operator==(const OrientationSet&) const = default;
};
struct Place {  // "place PATH X Y Z [YAW]" or "place PATH at OTHER"
  Path path;
  std::optional<Point3> point;
  std::optional<double> yaw;  // degrees
  std::optional<Path> at;
  bool operator==(const Place&) const = default;
};
struct SetActive {  // "activate PATH" or "deactivate PATH"
  Path path;
  bool active = true;
  bool operator==(const SetActive&) const = default;
};

using Command = std::variant<Frames, RunFor, Until, Expect, Call, SetField, KeyInput, ButtonInput,
                             AxisInput, StoreSet, AdsControl, Hit, DamagePlayer, PointerInput,
                             MouseInput, OrientationSet, Place, SetActive>;

struct Statement {
  int line = 0;
  Command command;
  bool operator==(const Statement&) const = default;
};

struct Script {
  std::vector<Statement> statements;
  bool operator==(const Script&) const = default;
};

}  // namespace sim
