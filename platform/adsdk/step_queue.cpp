#include "platform/adsdk/step_queue.hpp"

#include <utility>
#include <vector>

namespace adsdk {

void StepQueue::push(double due, Action action) {
  steps_.emplace(Key{due, next_made_++}, std::move(action));
}

std::size_t StepQueue::run_due(double now) {
  // Take the due steps out before running any, so that what they push stays
  // queued for the next call.
  std::vector<std::pair<double, Action>> batch;
  auto it = steps_.begin();
  while (it != steps_.end() && it->first.due <= now + kDueTolerance) {
    batch.emplace_back(it->first.due, std::move(it->second));
    it = steps_.erase(it);
  }
  for (auto& [due, action] : batch) action(due);
  return batch.size();
}

}  // namespace adsdk
