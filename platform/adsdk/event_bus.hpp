#pragma once
// Subscriptions to the network's events: one handler list per event type.
//
// Handlers may subscribe, unsubscribe (themselves included) and call network
// operations while they run. A handler added during a delivery first hears the
// next event of its type; one removed during a delivery is not called again,
// not even later in the same delivery. A handler that throws a std::exception
// is logged in one line and the delivery goes on with the next handler.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/adsdk/events.hpp"

namespace adsdk {

struct Subscription {
  std::size_t kind = kEventKindCount;  // kEventKindCount: never subscribed
  std::uint64_t id = 0;
  bool operator==(const Subscription&) const = default;
};

class EventBus {
 public:
  template <class E>
  Subscription subscribe(std::function<void(const E&)> handler) {
    return add(event_kind<E>,
               [h = std::move(handler)](const Event& event) { h(std::get<E>(event)); });
  }

  // False when the token is unknown or was already removed.
  bool unsubscribe(Subscription token);

  // Calls the live handlers of the event's type in the order they subscribed.
  void publish(const Event& event);

  std::size_t handler_count(std::size_t kind) const;

 private:
  using Handler = std::function<void(const Event&)>;
  struct Entry {
    std::uint64_t id;
    Handler handler;
    bool live = true;
  };

  Subscription add(std::size_t kind, Handler handler);
  void compact();

  // Entries sit behind pointers so that one can be called while a handler
  // grows the same list.
  std::array<std::vector<std::unique_ptr<Entry>>, kEventKindCount> lists_;
  std::uint64_t next_id_ = 1;
  int publishing_ = 0;
  bool has_dead_ = false;
};

}  // namespace adsdk
