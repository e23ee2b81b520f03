/*
 * Keeps one list of handlers for each kind of event and calls them in the order they subscribed.
 * Handlers may subscribe, unsubscribe or publish while an event is being delivered. Entries
 * removed during delivery are only marked dead, and the outermost publish erases them at its end.
 */
#include "platform/adsdk/event_bus.hpp"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/engine/log/log.hpp"

namespace adsdk {

Subscription EventBus::add(std::size_t kind, Handler handler) {
  const Subscription token{kind, next_id_++};
  lists_[kind].push_back(std::make_unique<Entry>(Entry{token.id, std::move(handler)}));
  return token;
}

bool EventBus::unsubscribe(Subscription token) {
  // Guards the array index against a token whose kind is out of range.
  if (token.kind >= kEventKindCount) return false;
  auto& list = lists_[token.kind];
  const auto it = std::find_if(list.begin(), list.end(), [&](const auto& entry) {
    return entry->id == token.id && entry->live;
  });
  if (it == list.end()) return false;
  if (publishing_ > 0) {
    // The entry may be running right now; it is erased once delivery ends.
    (*it)->live = false;
    has_dead_ = true;
  } else {
    list.erase(it);
  }
  return true;
}

void EventBus::publish(const Event& event) {
  auto& list = lists_[event.index()];
  // A depth and not a flag, because a handler may publish another event; entries must stay put
  // until the outermost delivery ends.
  ++publishing_;
  // Handlers added from here on wait for the next event.
  const std::size_t count = list.size();
  for (std::size_t i = 0; i < count; ++i) {
    // Entries live on the heap, so this pointer stays valid when a handler subscribes and the list
    // reallocates.
    Entry* entry = list[i].get();
    // Skips a handler that an earlier one unsubscribed during this same event.
    if (!entry->live) continue;
    try {
      entry->handler(event);
    } catch (const std::exception& error) {
      engine::log_line(std::string("ads: a handler of ") + std::string(event_name(event)) +
                       " failed: " + error.what());
    }
  }
  --publishing_;
  if (publishing_ == 0 && has_dead_) compact();
}

std::size_t EventBus::handler_count(std::size_t kind) const {
  if (kind >= kEventKindCount) return 0;
  const auto& list = lists_[kind];
  return static_cast<std::size_t>(
      std::count_if(list.begin(), list.end(), [](const auto& entry) { return entry->live; }));
}

void EventBus::compact() {
  for (auto& list : lists_) {
    std::erase_if(list, [](const auto& entry) { return !entry->live; });
  }
  has_dead_ = false;
}

}  // namespace adsdk
