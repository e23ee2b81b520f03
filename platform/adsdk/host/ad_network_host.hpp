#pragma once
// The ad network's place in the frame loop: one behaviour, kept across scene
// loads, that owns the run's network and advances it by the unscaled step in
// its per-frame update. Events therefore reach their handlers on the main
// thread, during phase 4, after a latency of real time, and never inside the
// call that caused them; pausing the game (time scale 0) does not hold ads up.
//
// The runner (or the window program) installs the host with the run's options
// before the first scene loads; code that finds none creates one with the
// default configuration, so tests and bare scenes work too.

#include <memory>

#include "platform/adsdk/ad_network.hpp"
#include "platform/engine/core/behaviour.hpp"

namespace engine {
class World;
}

namespace adsdk {

class AdNetworkHost : public engine::Behaviour {
 public:
  AdNetworkHost() = default;
  // A copy hosts no network: there is one network per run, and two hosts
  // advancing it would run its clock twice as fast.
  AdNetworkHost(const AdNetworkHost& other);
  ~AdNetworkHost() override;

  const engine::ClassInfo& class_info() const override;

  // Creates the object "AdNetwork", kept across scene loads, holding a host
  // with a network made from `config`. When the world already has a live
  // host, that host is returned unchanged: its network and subscriptions stay.
  static AdNetworkHost& install(engine::World& world, Config config = {});
  // The world's live host, installed with the default configuration when
  // there is none.
  static AdNetworkHost& ensure(engine::World& world);
  // The host of the run, or nullptr when none lives.
  static AdNetworkHost* live();
  // The live host's network. No live host is a missing reference: it ends the
  // running operation like any other (engine::MissingReference).
  static AdNetwork& network();

  // Empty only for a copy.
  AdNetwork* get() const { return network_.get(); }
  std::shared_ptr<AdNetwork> shared() const { return network_; }

 protected:
  void awake() override;
  void update() override;

 private:
  std::shared_ptr<AdNetwork> network_;
  static engine::Handle<AdNetworkHost> instance_;
};

}  // namespace adsdk
