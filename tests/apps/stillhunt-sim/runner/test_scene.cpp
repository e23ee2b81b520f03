/*
 * Builds the two scenes the runner's tests act on, and the behaviours that note what happened in
 * them. Scripts reach Probe through the operations and fields listed in class_info, while update
 * notes input edges with the frame that saw them. register_test_scenes has to run before a scene
 * is loaded by its number.
 */
#include "tests/apps/stillhunt-sim/runner/test_scene.hpp"

#include "platform/engine/core/world.hpp"
#include "platform/engine/log/log.hpp"
#include "platform/engine/ui/widgets.hpp"

namespace sim_test {

void Probe::Bump() {
  // count goes up before it is logged, so a count set to 10 logs bump 11.
  engine::log_line("bump " + std::to_string(++count));
}
void Probe::Add(std::int32_t n) {
  count += n;
}
void Probe::Load(std::int32_t index) {
  world().load_scene(index);
}
void Probe::Quit(std::int32_t status) {
  world().request_quit(status);
}
void Probe::Later() {
  // The count is read when Bump runs, not here, so a change made in the meantime shows in the log.
  invoke(&Probe::Bump, "Bump", 1.f);
}

void Probe::update() {
  // Edges are kept as frame numbers so that a test can tell when a press arrived; a tap given
  // after frame 2 leaves 3 for down and 4 for up.
  const engine::Input& in = world().input();
  const std::uint64_t frame = world().clock().frame();
  if (in.key_down(engine::Key::Escape)) {
    escape_down.push_back(frame);
    engine::log_line("escape down at " + std::to_string(frame));
  }
  if (in.key_up(engine::Key::Escape)) escape_up.push_back(frame);
  if (in.touch().button_down("Pause")) pause_down.push_back(frame);
  if (in.touch().button_up("Pause")) pause_up.push_back(frame);
  if (in.mouse_button_down(0)) left_down.push_back(frame);
  if (in.mouse_button_up(0)) left_up.push_back(frame);
  horizontal.push_back(in.touch().axis("Horizontal"));
}

const engine::ClassInfo& Probe::class_info() const {
  // Built once, on the first call, and shared by all Probes. The strings are the names scripts
  // use, as in Probe.count.
  static const auto info = engine::ClassInfoBuilder<Probe>("Probe")
                               .field("count", &Probe::count)
                               .field("speed", &Probe::speed)
                               .field("flag", &Probe::flag)
                               .field("label", &Probe::label)
                               .field("spot", &Probe::spot)
                               .field("target", &Probe::target)
                               .field("items", &Probe::items)
                               .op("Bump", &Probe::Bump)
                               .op("Add", &Probe::Add)
                               .op("Load", &Probe::Load)
                               .op("Quit", &Probe::Quit)
                               .op("Later", &Probe::Later)
                               .build();
  return info;
}

const engine::ClassInfo& Twin::class_info() const {
  static const auto info = engine::ClassInfoBuilder<Twin>("Twin").field("x", &Twin::x).build();
  return info;
}

namespace {

void build_scene_0(engine::World& w) {
  auto& root = w.create_object("Root");
  auto& panel = w.create_object("Panel", &root.transform());
  auto& label = w.create_object("Label", &panel.transform());
  label.add_component<engine::Text>().text = "Hello";
  auto& bar = w.create_object("Bar", &root.transform());
  bar.add_component<engine::Slider>().set_value(0.5f);
  // Label is not switched off itself; it is inactive only through this parent.
  panel.set_active(false);
  auto& probe = root.add_component<Probe>();
  probe.target = &panel;
  probe.items = {&panel, &label};
  w.create_object("Twin A").add_component<Twin>();
  w.create_object("Twin B").add_component<Twin>();
  w.create_object("Mover").transform().set_position({1.f, 2.f, 3.f});
}

void build_scene_1(engine::World& w) {
  w.create_object("Level").add_component<engine::Text>().text = "Level";
}

}  // namespace

void register_test_scenes(engine::SceneRegistry& registry) {
  registry.add(0, "probe", build_scene_0);
  registry.add(1, "second", build_scene_1);
}

}  // namespace sim_test
