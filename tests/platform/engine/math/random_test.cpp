/*
 * Tests the seeded generator for repeatability, range limits and even spread. Repeatability is
 * checked by comparing whole mixed sequences from draw_mix, while the other tests draw thousands
 * of values and compare counts or means with the expected ones. Seeds are fixed, so a statistical
 * check gives the same result on each run. The tolerances are still wide enough for ordinary
 * sampling noise.
 */
#include "platform/engine/math/random.hpp"

#include <climits>
#include <cmath>
#include <map>
#include <vector>

#include <gtest/gtest.h>

namespace engine {
namespace {

// Draws a mix of everything so that each distribution's use of the stream is covered.
std::vector<double> draw_mix(Random& r) {
  std::vector<double> out;
  for (int i = 0; i < 50; ++i) {
    // Dropping 11 bits leaves 53, which a double holds exactly, so no difference between two
    // streams is lost in the conversion.
    out.push_back(static_cast<double>(r.next_u64() >> 11));
    out.push_back(r.range_int(-7, 13));
    out.push_back(r.range_float(-2.5f, 4.0f));
    out.push_back(r.value());
    const glm::vec3 p = r.inside_unit_sphere();
    const glm::vec3 d = r.on_unit_sphere();
    out.insert(out.end(), {p.x, p.y, p.z, d.x, d.y, d.z});
  }
  return out;
}

TEST(Random, SameSeedRepeatsAndOtherSeedsDiffer) {
  Random a(42), b(42), c(43);
  const auto first = draw_mix(a);
  EXPECT_EQ(first, draw_mix(b));
  EXPECT_NE(first, draw_mix(c));
  // The generator is 50 rounds into its stream by now; seeding again must take it back to the
  // start.
  a.seed(42);
  EXPECT_EQ(first, draw_mix(a));
  Random d, e;
  EXPECT_EQ(draw_mix(d), draw_mix(e));
  // Seed 0 must not leave the generator stuck at zero.
  Random z(0);
  EXPECT_NE(z.next_u64() | z.next_u64(), 0u);
}

TEST(Random, IntegerRangesAreHalfOpen) {
  struct Case {
    int lo, hi;
  };
  // The INT_MIN..INT_MAX case has a span of 2^32 - 1, which overflows an int subtraction.
  const std::vector<Case> cases = {
      {0, 1}, {-3, 3}, {10, 12}, {-1000, -990}, {INT_MIN, INT_MAX}, {INT_MIN, INT_MIN + 2},
  };
  Random r(7);
  for (const auto& c : cases) {
    std::map<int, int> seen;
    for (int i = 0; i < 2000; ++i) {
      const int v = r.range_int(c.lo, c.hi);
      ASSERT_GE(v, c.lo);
      ASSERT_LT(v, c.hi);
      ++seen[v];
    }
    const long long span = static_cast<long long>(c.hi) - c.lo;
    // Only narrow ranges can be expected to show every value. The widest of them has 10 values,
    // and 2000 draws all but surely hit each one.
    if (span <= 20) {
      EXPECT_EQ(static_cast<long long>(seen.size()), span) << c.lo << ".." << c.hi;
    }
  }
}

TEST(Random, EmptyIntegerRangeGivesLo) {
  Random r(7);
  EXPECT_EQ(r.range_int(5, 5), 5);
  EXPECT_EQ(r.range_int(5, 3), 5);
  EXPECT_EQ(r.range_int(INT_MAX, INT_MIN), INT_MAX);
}

TEST(Random, IntegersAreEvenlySpread) {
  Random r(99);
  const int n = 60000;
  std::vector<int> count(6, 0);
  for (int i = 0; i < n; ++i) ++count[r.range_int(0, 6)];
  // Each face expects 10000 hits and may be off by 500, over five standard deviations (about 91
  // each).
  for (int k = 0; k < 6; ++k) EXPECT_NEAR(count[k], n / 6, n / 6 / 20) << k;
  // Reducing only 32 random bits modulo this span would give the bottom of the range 3 draws for
  // every 2 at the top: 56 % of the draws would land in the lower half.
  const int span = 3 << 29;
  int low = 0;
  for (int i = 0; i < n; ++i) low += r.range_int(0, span) < span / 2;
  // The margin is 1200 around 30000, while the 56 % skew would give about 33600.
  EXPECT_NEAR(low, n / 2, n / 50);
}

TEST(Random, FloatsStayInsideTheirInclusiveRange) {
  struct Case {
    float lo, hi;
  };
  // Near 1e6 floats are 1/16 apart, so rounding can land on the upper end, which is allowed. The
  // last two cases are a single point and a reversed range.
  const std::vector<Case> cases = {{0, 1}, {-2.5f, 4}, {1e6f, 1e6f + 1}, {3, 3}, {5, -5}};
  Random r(11);
  for (const auto& c : cases) {
    const float bottom = std::fmin(c.lo, c.hi), top = std::fmax(c.lo, c.hi);
    double sum = 0;
    const int n = 5000;
    for (int i = 0; i < n; ++i) {
      const float v = r.range_float(c.lo, c.hi);
      ASSERT_GE(v, bottom);
      ASSERT_LE(v, top);
      sum += v;
    }
    // The constant 1e-3 keeps some tolerance for the zero-width range.
    EXPECT_NEAR(sum / n, (c.lo + c.hi) / 2.0, (top - bottom) * 0.02 + 1e-3) << c.lo << ".." << c.hi;
  }
  for (int i = 0; i < 5000; ++i) {
    const float v = r.value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
  }
}

TEST(Random, SpherePointsAreUniform) {
  Random r(5);
  const int n = 20000;
  int inner = 0;
  glm::vec3 mean_in(0), mean_on(0), square_on(0);
  for (int i = 0; i < n; ++i) {
    const glm::vec3 p = r.inside_unit_sphere();
    const float len = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
    ASSERT_LE(len, 1.0f);
    // Drawing the radius evenly would put half of the points in here instead of an eighth.
    inner += len < 0.5f;
    mean_in += p;
    const glm::vec3 d = r.on_unit_sphere();
    ASSERT_NEAR(std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z), 1.0f, 1e-6f);
    mean_on += d;
    square_on += d * d;
  }
  // A uniform ball has 1/8 of its volume within half the radius.
  EXPECT_NEAR(inner, n / 8, n / 100);
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(mean_in[k] / n, 0.0f, 0.02f);
    EXPECT_NEAR(mean_on[k] / n, 0.0f, 0.02f);
    // The squares of a unit vector's components sum to 1, so with no favoured axis each averages
    // 1/3.
    EXPECT_NEAR(square_on[k] / n, 1.0f / 3.0f, 0.02f);
  }
}

}  // namespace
}  // namespace engine
