#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "apps/stillhunt-sim/autoplay.hpp"

namespace sim_test {
namespace {

using sim::TargetView;

TEST(AutoplayTarget, NearestLiveAnimalInSightElseNearestLive) {
  const glm::vec3 eye{0.f, 1.6f, 0.f};
  struct Row {
    std::string name;
    std::vector<TargetView> animals;
    std::optional<std::size_t> pick;
  };
  const std::vector<Row> rows = {
      {"none", {}, std::nullopt},
      {"only dead ones", {{{5, 0, 0}, false, true}, {{9, 0, 0}, false, true}}, std::nullopt},
      {"nearest of those in sight",
       {{{30, 0, 0}, true, true}, {{0, 0, 12}, true, true}, {{-20, 0, 0}, true, true}},
       1},
      {"a nearer one out of sight is passed over",
       {{{3, 0, 0}, true, false}, {{0, 0, 40}, true, true}},
       1},
      {"a nearer dead one is passed over", {{{2, 0, 0}, false, true}, {{0, 0, 15}, true, true}}, 1},
      {"none in sight: the nearest live one, to walk to",
       {{{50, 0, 0}, true, false}, {{0, 0, -8}, true, false}, {{1, 0, 1}, false, false}},
       1},
      // Height counts: straight-line distance from the eye.
      {"a low one below a far one on the level",
       {{{0, -30, 5}, true, true}, {{0, 1.6f, 20}, true, true}},
       1},
  };
  for (const Row& r : rows) EXPECT_EQ(sim::choose_target(eye, r.animals), r.pick) << r.name;
}

}  // namespace
}  // namespace sim_test
