/*
 * Holds the registry's target search, its orders to followers and its list to their rules. The
 * search is checked from two sides: a table of small named cases, each with the outcome and the
 * fields the asker must end up with, and a large random crowd in which the answers must equal
 * those of reference(), a plain loop over the whole list. A further test turns one agent's faction
 * between searches with no frame run. The last two cover which agents MoveFollowers sends and how
 * the list behaves on repeated adds and removals.
 */
#include <cmath>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "npc_fixture.hpp"
#include "platform/engine/math/random.hpp"

namespace npc_test {
namespace {

using Kind = kit::TargetChoice::Kind;
// Marks a case without a player, because every ordinary number, zero included, is a possible x. It
// compares unequal even to itself, so it has to be tested with std::isnan and not with ==.
constexpr float kNoPlayer = std::numeric_limits<float>::quiet_NaN();

// The movement controller has separate flags for crouching and lying prone, so both can be set at
// once; the last value covers that.
enum class Stance { stand, crouch, prone, both };

// One NPC placed for a case. A gone one is destroyed before the search, while a disabled one stays
// in the world with its component switched off; neither may be chosen.
struct Other {
  std::int32_t faction;
  float x;  // metres from the asker along +x
  bool gone = false;
  bool disabled = false;
};

// One row of the table. The index counts within the row's own list and not within the registry,
// where the asker is listed first and so shifts the others by one.
struct Case {
  const char* name;
  std::int32_t faction;
  float range;
  std::vector<Other> others;
  float player_x = kNoPlayer;
  Stance stance = Stance::stand;
  bool heard = false;
  bool hunter = false;
  Kind kind = Kind::none;
  int index = -1;  // of the chosen NPC among `others`
};

// googletest finds this function by argument-dependent lookup and uses it to print a failing case
// by name instead of as raw bytes.
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

// name, asker's faction, range, others, player x, stance, heard, hunter, outcome, index.
// clang-format off
const std::vector<Case>& cases() {
  // Built on the first call and kept for good. The sneaking rows work with a range of 10:
  // crouching leaves 10 x 0.4 = 4, so 3.9 is taken and 4.1 is not; prone leaves 4 x 0.75 = 3, so
  // 2.9 is taken and 3.1 is not. With both flags set the limit is 4, which is why 3.5 is taken.
  static const std::vector<Case> all = {
    {"nearest hostile wins",
     2, 30.f, {{3, 10.f}, {3, 5.f}, {1, -7.f}}, kNoPlayer, Stance::stand, false, false, Kind::npc, 1},
    {"own and unknown factions are no candidates",
     2, 30.f, {{2, 3.f}, {4, 4.f}, {0, 2.f}, {1, 9.f}}, kNoPlayer, Stance::stand, false, false, Kind::npc, 3},
    {"range is strict",
     2, 10.f, {{3, 10.f}}, kNoPlayer, Stance::stand, false, false, Kind::none, -1},
    {"just inside range",
     2, 10.f, {{3, 9.99f}}, kNoPlayer, Stance::stand, false, false, Kind::npc, 0},
    {"tie goes to the earlier entry",
     2, 30.f, {{3, 5.f}, {1, -5.f}}, kNoPlayer, Stance::stand, false, false, Kind::npc, 0},
    {"tie goes to the earlier entry, other order",
     2, 30.f, {{1, -5.f}, {3, 5.f}}, kNoPlayer, Stance::stand, false, false, Kind::npc, 0},
    {"gone entries are passed over",
     2, 30.f, {{3, 2.f, true}, {3, 6.f}}, kNoPlayer, Stance::stand, false, false, Kind::npc, 1},
    {"disabled agents are passed over",
     2, 30.f, {{3, 2.f, false, true}, {3, 6.f}}, kNoPlayer, Stance::stand, false, false, Kind::npc, 1},
    {"a faction outside 1 to 3 finds no NPC but the player",
     5, 30.f, {{1, 3.f}}, 4.f, Stance::stand, false, false, Kind::player, -1},
    {"the friendly side never takes the player",
     1, 30.f, {{2, 8.f}}, 1.f, Stance::stand, false, false, Kind::npc, 0},
    {"the friendly side with no candidate changes nothing",
     1, 30.f, {}, 1.f, Stance::stand, false, false, Kind::none, -1},
    {"a player nearer than the candidate wins",
     2, 30.f, {{3, 8.f}}, 5.f, Stance::stand, false, false, Kind::player, -1},
    {"a player as near as the candidate loses",
     2, 30.f, {{3, 8.f}}, 8.f, Stance::stand, false, false, Kind::npc, 0},
    {"a player at exactly the range is not taken",
     2, 10.f, {}, 10.f, Stance::stand, false, false, Kind::none, -1},
    {"crouching: range x 0.4, inside",
     2, 10.f, {}, 3.9f, Stance::crouch, false, false, Kind::player, -1},
    {"crouching: range x 0.4, outside",
     2, 10.f, {}, 4.1f, Stance::crouch, false, false, Kind::none, -1},
    {"prone: range x 0.4 x 0.75, inside",
     2, 10.f, {}, 2.9f, Stance::prone, false, false, Kind::player, -1},
    {"prone: range x 0.4 x 0.75, outside",
     2, 10.f, {}, 3.1f, Stance::prone, false, false, Kind::none, -1},
    {"crouched and prone: crouching decides",
     2, 10.f, {}, 3.5f, Stance::both, false, false, Kind::player, -1},
    {"a heard player is not sneaking",
     2, 10.f, {}, 9.f, Stance::prone, true, false, Kind::player, -1},
    {"a hunter takes no NPC",
     2, 30.f, {{3, 4.f}}, kNoPlayer, Stance::stand, false, true, Kind::none, -1},
    {"a hunter takes a player nearer than any candidate",
     2, 30.f, {{3, 4.f}}, 3.f, Stance::stand, false, true, Kind::player, -1},
    {"a hunter with a candidate nearer than the player changes nothing",
     2, 30.f, {{3, 4.f}}, 6.f, Stance::stand, false, true, Kind::none, -1},
    {"a player farther than the nearest candidate does not win",
     3, 30.f, {{2, 4.f}, {1, 2.f}}, 3.f, Stance::stand, false, false, Kind::npc, 1},
  };
  return all;
}
// clang-format on

struct ClosestTarget : NpcWorld, ::testing::WithParamInterface<Case> {};

// The asker stands at the origin and the others lie on the x axis, so the size of each x is the
// distance the search measures.
TEST_P(ClosestTarget, ChoosesAndWritesAsTheContractSays) {
  const Case& c = GetParam();
  // Without a player the fixture's walker stays null, and the stance step below goes by that.
  if (!std::isnan(c.player_x)) add_player({c.player_x, 0.f, 0.f});
  FakeAgent& self = agent("Self", c.faction, {0.f, 0.f, 0.f});
  self.traits.heardPlayer = c.heard;
  self.traits.huntPlayer = c.hunter;
  std::vector<FakeAgent*> others;
  for (std::size_t i = 0; i < c.others.size(); ++i) {
    const Other& o = c.others[i];
    FakeAgent& a = agent("Other" + std::to_string(i), o.faction, {o.x, 0.f, 0.f});
    // The eye heights differ, 0.5, 0.6, 0.7 and so on, so a height taken from the wrong NPC shows
    // up.
    a.traits.eyeHeight = 0.5f + 0.1f * static_cast<float>(i);
    if (o.disabled) a.set_enabled(false);
    others.push_back(&a);
  }
  // Destroyed only after all are placed, so the list order matches the row. The pointers to the
  // gone ones must not be followed after the next frame; a row's index therefore has to name an
  // NPC that stays.
  for (std::size_t i = 0; i < c.others.size(); ++i)
    if (c.others[i].gone) world.destroy(others[i]->scene_object());
  frames();  // the gone ones disappear; the player's controller wakes
  if (walker != nullptr) {
    // Set after the frame, so no update of the controller comes between the stance and the search.
    walker->crouched = c.stance == Stance::crouch || c.stance == Stance::both;
    walker->prone = c.stance == Stance::prone || c.stance == Stance::both;
    player->transform().set_position({c.player_x, 0.f, 0.f});  // undo a frame of falling
  }

  const kit::TargetChoice got =
      registry->FindClosestTarget(self.scene_object(), self, {0.f, 0.f, 0.f}, c.range, c.faction);

  ASSERT_EQ(got.kind, c.kind);
  switch (c.kind) {
    case Kind::none:
      EXPECT_TRUE(self.calls.empty()) << "nothing changes";
      EXPECT_TRUE(self.target.empty());
      break;
    case Kind::player:
      EXPECT_EQ(self.target.get(), player);
      EXPECT_EQ(self.targetAgent, nullptr);
      EXPECT_FLOAT_EQ(self.targetEyeHeight, 0.25f * walker->capsuleHeight);
      break;
    case Kind::npc: {
      // The cast would turn -1 into a huge number, so each row that expects an NPC must give a
      // real index.
      const FakeAgent& chosen = *others[static_cast<std::size_t>(c.index)];
      EXPECT_EQ(got.npc, &chosen);
      EXPECT_EQ(self.targetAgent, &chosen);
      EXPECT_EQ(self.target.get(), &chosen.scene_object());
      EXPECT_FLOAT_EQ(self.targetEyeHeight, chosen.traits.eyeHeight);
      // The last visible point is the chosen NPC's eye, not its feet. In the first row the NPC at
      // index 1 stands at x = 5 with eye height 0.6, which gives (5, 0.6, 0).
      const glm::vec3 aim =
          chosen.transform().position() + glm::vec3(0.f, chosen.traits.eyeHeight, 0.f);
      EXPECT_FLOAT_EQ(self.lastVisible.x, aim.x);
      EXPECT_FLOAT_EQ(self.lastVisible.y, aim.y);
      break;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ClosestTarget, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           // googletest accepts only letters, digits and underscores here, so
                           // "range is strict" becomes "range_is_strict". The results must also
                           // differ from each other, so two names may not be told apart by
                           // punctuation alone.
                           std::string n = info.param.name;
                           for (char& ch : n)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return n;
                         });

// The contract written out plainly over the whole list, to hold the indexed
// search to.
struct Reference {
  // The defaults are the answer when nobody is chosen, which lets reference() end with an empty
  // pair of braces.
  Kind kind = Kind::none;
  const kit::NpcAgent* npc = nullptr;
};

// Works out the expected choice without writing to anything. It finds the nearest hostile NPC
// first, then sees whether the player beats it, and only then applies the hunter rule. The player
// pointer is read only when walker is set, so the two must be given together or not at all.
Reference reference(const kit::NpcRegistry& registry, const FakeAgent& self, glm::vec3 at,
                    float range, std::int32_t faction, const engine::SceneObject* player,
                    const kit::PlayerMovement* walker) {
  const kit::NpcAgent* best = nullptr;
  // Starting from the range lets one strict comparison do two jobs: an NPC at exactly the range is
  // refused, and of two at the same distance the one listed earlier stays.
  float best_d = range;
  for (std::size_t i = 0; i < registry.count(); ++i) {
    const kit::NpcAgent* a = registry.npc(i);
    if (a == nullptr || a == &self || !a->npc_behaviour().is_active_and_enabled()) continue;
    const std::int32_t f = a->npc_traits().factionNum;
    // Only factions 1 to 3 take part, each against the other two. An asker of faction 5 passes
    // over every NPC here but can still take the player below.
    if (faction < 1 || faction > 3 || f < 1 || f > 3 || f == faction) continue;
    const float d = glm::distance(a->npc_behaviour().transform().position(), at);
    if (d < best_d) {
      best = a;
      best_d = d;
    }
  }
  // Faction 1 is the side that does not take the player, whatever the distance.
  if (faction != 1 && walker != nullptr) {
    // Sneaking shortens the range for the player alone, and only while unheard. With a range of 40
    // and a modifier of 0.4, crouching gives 16 and prone 12; both together give 16, because
    // crouching is tested first.
    float pr = range;
    if (!self.traits.heardPlayer) {
      if (walker->crouched)
        pr *= self.traits.sneakRangeMod;
      else if (walker->prone)
        pr *= self.traits.sneakRangeMod * 0.75f;
    }
    const float d = glm::distance(player->transform().position(), at);
    // The player has to be inside the shortened range and also strictly nearer than the best NPC,
    // so a tie goes to the NPC.
    if (d < pr && d < (best != nullptr ? best_d : range)) return {Kind::player, nullptr};
  }
  // A hunter does not take the NPC, yet that NPC has already counted against the player above.
  // With a foe at 4 and the player at 6 the hunter therefore ends up with nobody.
  if (best != nullptr && !self.traits.huntPlayer) return {Kind::npc, best};
  return {};
}

TEST_F(NpcWorld, IndexedSearchMatchesAPlainScanOnRandomCrowds) {
  // Steps d along x and half of d back along z, about 1.118 d in all. With d below 60 the player
  // lands up to some 67 away, so against ranges of up to 80 it falls inside as well as outside.
  auto at_or_near = [](glm::vec3 p, float d) { return p + glm::vec3(d, 0.f, -0.5f * d); };
  // A fixed seed gives the same crowd and the same queries on each run, so the query number in a
  // failure message leads back to the same case.
  engine::Random rng(20261224);
  add_player({0.f, 0.f, 0.f});
  // Handles and not plain pointers, because some of these agents are destroyed below; the handle
  // of a gone agent gives null, which the users of pick() test for.
  std::vector<engine::Handle<FakeAgent>> crowd;
  // Call this only once the crowd is full. It relies on range_int leaving out its upper bound, as
  // the 400 handles have indices 0 to 399.
  auto pick = [&] { return crowd[static_cast<std::size_t>(rng.range_int(0, 400))].get(); };
  for (int i = 0; i < 400; ++i) {
    // Clusters and exact repeats of positions make ties.
    const bool repeat = i > 0 && rng.range_float(0.f, 1.f) < 0.1f;
    const glm::vec3 p =
        repeat ? crowd[static_cast<std::size_t>(rng.range_int(0, i))]->transform().position()
               : glm::vec3(rng.range_float(-150.f, 150.f), rng.range_float(-2.f, 2.f),
                           rng.range_float(-150.f, 150.f));
    std::string name = "A";  // appended: g++ 12 at -O3 misreads "A" + string as -Wrestrict
    name += std::to_string(i);
    // Factions run from 0 to 5, so the crowd also holds agents of 0, 4 and 5, which no search may
    // choose.
    FakeAgent& a = agent(name, rng.range_int(0, 6), p);
    // About one in twenty is switched off but stays in the list, so the search has to skip it by
    // its state.
    if (rng.range_float(0.f, 1.f) < 0.05f) a.set_enabled(false);
    crowd.emplace_back(&a);
  }
  // Far outliers stretch the grid; its cells grow and results stay the same.
  agent("Far", 3, {40000.f, 0.f, -35000.f});
  agent("Farther", 1, {-90000.f, 0.f, 80000.f});
  // Twenty draws may remove fewer than twenty agents, since the same one can come up twice.
  for (int i = 0; i < 20; ++i)
    if (FakeAgent* a = pick()) world.destroy(a->scene_object());
  // The destroyed agents are gone after this frame. No other frame runs in this test, so all later
  // changes have to be seen by the search without one.
  frames();

  // Counted because the comparison would also hold if nearly all queries ended with nobody chosen.
  int npc_choices = 0, player_choices = 0;
  for (int q = 0; q < 600; ++q) {
    FakeAgent* asker = pick();
    if (asker == nullptr) continue;
    FakeAgent& self = *asker;
    if (q % 50 == 0) {
      // Moves between searches in one frame still count.
      if (FakeAgent* moved = pick())
        moved->transform().set_position(
            {rng.range_float(-150.f, 150.f), 0.f, rng.range_float(-150.f, 150.f)});
    }
    if (q % 10 == 5) {
      // So do faction changes, with nothing moved.
      if (FakeAgent* turned = pick()) turned->traits.factionNum = rng.range_int(0, 6);
    }
    player->transform().set_position(
        at_or_near(self.transform().position(), rng.range_float(0.f, 60.f)));
    walker->crouched = rng.range_float(0.f, 1.f) < 0.3f;
    walker->prone = rng.range_float(0.f, 1.f) < 0.3f;
    self.traits.heardPlayer = rng.range_float(0.f, 1.f) < 0.3f;
    self.traits.huntPlayer = rng.range_float(0.f, 1.f) < 0.1f;
    const float range = rng.range_float(0.f, 80.f);
    // Drawn apart from the asker's own factionNum: the search has to go by the faction it is
    // passed, as the reference does.
    const std::int32_t faction = rng.range_int(0, 5);
    // Read after the move above, because the agent that was moved may be the asker itself.
    const glm::vec3 at = self.transform().position();
    // The reference goes first because it only reads, whereas the real search writes its choice
    // into the asker.
    const Reference want = reference(*registry, self, at, range, faction, player, walker);
    const kit::TargetChoice got =
        registry->FindClosestTarget(self.scene_object(), self, at, range, faction);
    ASSERT_EQ(got.kind, want.kind) << "query " << q;
    if (want.kind == Kind::npc) {
      ASSERT_EQ(got.npc, want.npc) << "query " << q;
      ++npc_choices;
    }
    if (want.kind == Kind::player) ++player_choices;
  }
  // The random cases reach every outcome.
  EXPECT_GT(npc_choices, 50);
  EXPECT_GT(player_choices, 20);
}

// In a crowd large enough for the search's grid, a faction that changes with nothing
// moved counts at once, both ways: one of a herd of one side turns foe, and back.
TEST_F(NpcWorld, AFactionTurnedWithNothingMovedCountsAtOnceInALargeCrowd) {
  std::vector<FakeAgent*> herd;
  for (int i = 0; i < 80; ++i) {
    std::string name = "H";
    name += std::to_string(i);
    // Rows of ten, 2 apart. Number 55 stands in column 5 of row 5, at (10, 0, 10), about 14 from
    // the asker at the origin and well within the search range of 100.
    herd.push_back(
        &agent(name, 2, {2.f * static_cast<float>(i % 10), 0.f, 2.f * static_cast<float>(i / 10)}));
  }
  frames();
  FakeAgent& asker = *herd[0];
  FakeAgent& turner = *herd[55];
  // Runs no frame, so each call has to notice a changed faction by itself.
  const auto search = [&] {
    return registry->FindClosestTarget(asker.scene_object(), asker, asker.transform().position(),
                                       100.f, 2);
  };
  EXPECT_EQ(search().kind, Kind::none) << "no foes in a herd of one side";
  turner.traits.factionNum = 3;
  const kit::TargetChoice turned = search();
  EXPECT_EQ(turned.kind, Kind::npc);
  EXPECT_EQ(turned.npc, &turner);
  turner.traits.factionNum = 2;
  EXPECT_EQ(search().kind, Kind::none) << "turned back";
}

TEST_F(NpcWorld, MoveFollowersSendsListedFriendlyFollowersAndTheFirstAnswers) {
  // Listed first and otherwise fit to be sent, then destroyed: it must neither be called nor use
  // up the answer that goes to the first one sent.
  FakeAgent& gone = agent("Gone", 1, {});
  gone.traits.followPlayer = true;
  FakeAgent& plain = agent("Plain", 1, {});
  FakeAgent& follower = agent("Follower", 1, {});
  follower.traits.followPlayer = true;
  FakeAgent& leader = agent("Leader", 1, {});
  leader.traits.followPlayer = true;
  leader.traits.leadPlayer = true;
  FakeAgent& hostile = agent("Hostile", 2, {});
  hostile.traits.followPlayer = true;
  // Does not follow the player; orderedMove alone is enough for it to be sent.
  FakeAgent& ordered = agent("Ordered", 1, {});
  ordered.traits.orderedMove = true;
  world.destroy(gone.scene_object());
  frames();

  registry->MoveFollowers({12.f, 0.f, -3.f});

  // The follower is the first live agent sent, so it alone answers. The leader stays out because
  // of leadPlayer, the hostile one because of its faction, and the plain one because it has
  // neither trait that would send it.
  EXPECT_EQ(follower.calls, (std::vector<std::string>{"go 12,-3 run", "unfollow", "answer"}));
  EXPECT_EQ(ordered.calls, (std::vector<std::string>{"go 12,-3 run", "unfollow"}));
  EXPECT_TRUE(plain.calls.empty());
  EXPECT_TRUE(leader.calls.empty());
  EXPECT_TRUE(hostile.calls.empty());
}

TEST_F(NpcWorld, ListKeepsOrderAcrossRemovalsAndTakesAnAgentOnce) {
  FakeAgent& a = agent("A", 2, {});
  FakeAgent& b = agent("B", 2, {});
  FakeAgent& c = agent("C", 2, {});
  // agent() has already listed b, so this second add must leave the count at 3.
  registry->add(b);
  ASSERT_EQ(registry->count(), 3u);
  registry->remove(b);
  ASSERT_EQ(registry->count(), 2u);
  EXPECT_EQ(registry->npc(0), &a);
  EXPECT_EQ(registry->npc(1), &c);
  // Asking for an index past the end gives null and not an error.
  EXPECT_EQ(registry->npc(2), nullptr);
  EXPECT_EQ(kit::find_npc_registry(world), registry);
}

}  // namespace
}  // namespace npc_test
