#include "platform/adsdk/host/ad_network_host.hpp"

#include <utility>

#include "platform/engine/core/world.hpp"

namespace adsdk {

engine::Handle<AdNetworkHost> AdNetworkHost::instance_;

AdNetworkHost::AdNetworkHost(const AdNetworkHost& other) : engine::Behaviour(other) {}

AdNetworkHost::~AdNetworkHost() {
  // The network may outlive this host (shared); it must not read a clock that is gone.
  if (network_ != nullptr) network_->set_time_source({});
  // A world that ends runs no lifecycle calls; forget this host here so that
  // the static handle never points into a world that is gone.
  if (registered() && instance_.world() == &world() && instance_.id() == id()) instance_.reset();
}

const engine::ClassInfo& AdNetworkHost::class_info() const {
  static const engine::ClassInfo info =
      engine::ClassInfoBuilder<AdNetworkHost>("AdNetworkHost").build();
  return info;
}

AdNetworkHost& AdNetworkHost::install(engine::World& world, Config config) {
  if (auto* existing = world.find_object_of_type<AdNetworkHost>();
      existing != nullptr && existing->network_ != nullptr)
    return *existing;
  engine::SceneObject& object = world.create_object("AdNetwork");
  world.dont_destroy_on_load(object);
  // Build scope: the network is in place before awake registers the host.
  engine::World::BuildScope scope(world);
  auto& host = object.add_component<AdNetworkHost>();
  host.network_ = std::make_shared<AdNetwork>(std::move(config));
  // The network's time is the world's unscaled time since the install, read
  // whenever the game calls it, so a request made in a frame is timed from
  // that frame even before this host's update has run.
  const double origin = world.clock().unscaled_time();
  host.network_->set_time_source(
      [&clock = world.clock(), origin] { return clock.unscaled_time() - origin; });
  return host;
}

AdNetworkHost& AdNetworkHost::ensure(engine::World& world) {
  return install(world);
}

AdNetworkHost* AdNetworkHost::live() {
  AdNetworkHost* host = instance_.get();
  return host != nullptr && host->network_ != nullptr ? host : nullptr;
}

AdNetwork& AdNetworkHost::network() {
  AdNetworkHost* host = live();
  if (host == nullptr) throw engine::MissingReference("no ad network host is running");
  return *host->network_;
}

void AdNetworkHost::awake() {
  if (network_ != nullptr) instance_ = this;
}

void AdNetworkHost::update() {
  // Up to this frame's time (calls since the last update may have read it
  // already), running what falls due.
  if (network_ != nullptr) network_->advance(0.0);
}

}  // namespace adsdk
