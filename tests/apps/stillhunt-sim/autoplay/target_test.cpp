/*
 * Pins the order in which choose_target ranks animals, using tables of animals and the index
 * expected back. Dead animals are never picked. Among the living, sight comes first, then being a
 * threat, then the straight-line distance from the eye.
 */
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
    // Index into animals, or empty when none should be picked.
    std::optional<std::size_t> pick;
  };
  // The two flags after each position are alive and in sight. In the last row the low animal is
  // about 32 away (31.6 down, 5 across) and loses to the one at 20, though by ground distance
  // alone it would win.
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

// Animals that come for the player are turned to first.
TEST(AutoplayTarget, ThreatsComeFirst) {
  const glm::vec3 eye{0.f, 1.6f, 0.f};
  struct Row {
    std::string name;
    std::vector<TargetView> animals;
    std::optional<std::size_t> pick;
  };
  // The third flag marks a threat. In the first row a threat at 25 beats a grazer at 5, so threat
  // outranks distance. In the third a grazer in sight at 40 beats a hidden threat at 3, so sight
  // outranks threat.
  const std::vector<Row> rows = {
      {"a farther threat in sight before a nearer grazer in sight",
       {{{0, 0, 5}, true, true, false}, {{0, 0, 25}, true, true, true}},
       1},
      {"the nearest of two threats in sight",
       {{{0, 0, 25}, true, true, true}, {{10, 0, 0}, true, true, true}},
       1},
      {"an animal in sight before a threat out of sight",
       {{{0, 0, 40}, true, true, false}, {{3, 0, 0}, true, false, true}},
       0},
      {"none in sight: the threat before a nearer grazer",
       {{{2, 0, 0}, true, false, false}, {{0, 0, 20}, true, false, true}},
       1},
      {"a dead threat is passed over",
       {{{1, 0, 0}, false, true, true}, {{0, 0, 20}, true, true, false}},
       1},
  };
  for (const Row& r : rows) EXPECT_EQ(sim::choose_target(eye, r.animals), r.pick) << r.name;
}

}  // namespace
}  // namespace sim_test
