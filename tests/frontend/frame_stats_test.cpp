// The window's frame-time summary: nearest-rank percentiles over the last N frames only, so
// the slow frames of a scene's loading drop out once enough frames follow.

#include <gtest/gtest.h>

#include "frontend/frame_stats.hpp"

namespace {

using frontend::FrameStats;

TEST(FrameStats, PercentilesAreNearestRankOfTheKeptFrames) {
  FrameStats s(10);
  // Out of order on purpose: the summary must sort.
  for (double ms : {7.0, 1.0, 10.0, 4.0, 2.0, 9.0, 3.0, 6.0, 5.0, 8.0}) s.add(ms);
  struct Case {
    double p, want;
  } cases[] = {{0.0, 1.0}, {10.0, 1.0}, {50.0, 5.0}, {51.0, 6.0}, {95.0, 10.0}, {100.0, 10.0}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(s.percentile(c.p), c.want) << "p" << c.p;
  EXPECT_EQ(s.summary(), "frames 10 median 5.0 ms p95 10.0 ms max 10.0 ms");
}

TEST(FrameStats, KeepsOnlyTheLatestFrames) {
  FrameStats s(3);
  EXPECT_EQ(s.median(), 0.0);  // nothing yet
  for (double ms : {100.0, 90.0, 80.0, 2.0, 4.0, 3.0}) s.add(ms);
  EXPECT_EQ(s.count(), 3u);
  EXPECT_DOUBLE_EQ(s.percentile(100.0), 4.0);  // the three slow ones have left the ring
  EXPECT_DOUBLE_EQ(s.median(), 3.0);
  s.add(50.0);  // replaces the oldest (2), not the newest
  EXPECT_DOUBLE_EQ(s.percentile(0.0), 3.0);
  EXPECT_DOUBLE_EQ(s.percentile(100.0), 50.0);
}

}  // namespace
