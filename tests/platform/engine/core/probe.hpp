/*
 * Most hooks and operations here append one line of the form "tag:event" to a Journal that the
 * test supplies, so a test can compare the order and number of calls as plain strings. Recording
 * goes through note, which stays silent until a journal is attached, so events before that leave
 * no trace.
 */
#pragma once
// A behaviour that records what the engine calls on it, into a shared journal.

#include <string>
#include <vector>

#include "platform/engine/core/world.hpp"

namespace test {

struct Journal {
  std::vector<std::string> lines;
  void add(const std::string& s) { lines.push_back(s); }
};

class Probe : public engine::Behaviour {
 public:
  Journal* journal = nullptr;
  std::string tag;
  int counter = 0;
  float speed = 1.5f;
  engine::Handle<engine::SceneObject> buddy;
  std::vector<engine::Handle<engine::SceneObject>> items;

  // Built on the first call and shared by every Probe. The journal pointer is not among the
  // registered fields, and Tick is not among the operations: tests schedule it by member pointer.
  const engine::ClassInfo& class_info() const override {
    static const engine::ClassInfo info = engine::ClassInfoBuilder<Probe>("Probe")
                                              .field("counter", &Probe::counter)
                                              .field("speed", &Probe::speed)
                                              .field("tag", &Probe::tag)
                                              .field("buddy", &Probe::buddy)
                                              .field("items", &Probe::items)
                                              .op("Bump", &Probe::Bump)
                                              .op("Add", &Probe::Add)
                                              .build();
    return info;
  }
  void Bump() {
    ++counter;
    note("Bump");
  }
  void Add(int n) { counter += n; }
  void Tick() { note("Tick"); }

 protected:
  void awake() override { note("awake"); }
  void on_enable() override { note("enable"); }
  void start() override { note("start"); }
  void update() override { note("update"); }
  void late_update() override { note("late"); }
  void on_disable() override { note("disable"); }
  void on_destroy() override { note("destroy"); }

 public:
  // The tag is read at the time of the call: with tag "p", Tick records "p:Tick".
  void note(const std::string& what) {
    if (journal != nullptr) journal->add(tag + ":" + what);
  }
};

}  // namespace test
