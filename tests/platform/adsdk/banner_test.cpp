// Banners: pixel sizes, and what the screen shows as they fill, hide and go.

#include <gtest/gtest.h>

#include "platform/adsdk/banner.hpp"
#include "tests/platform/adsdk/recorder.hpp"

namespace adsdk {
namespace {

using namespace adsdk::testing;

// Checks the number-to-enum conversions by themselves, then drives a whole AdNetwork with a
// 1280-pixel screen. Hiding, showing and destroying a banner wait for the next advance, so a test
// makes its calls, advances, and then reads the screen snapshot or the recorder. In the fixture
// tests advance(0.5) gives a request time to fill, while advance(0.0) handles waiting calls
// without moving the clock.
TEST(BannerSizes, EveryNumberMapsToItsPixelSize) {
  constexpr int kScreen = 1280;
  // The index is the number a caller passes, so the order of the table matters: 5 must give 728 by
  // 90. Entries 8 to 11 take their width from the second argument, so 9 gives 1280 by 90 here.
  const PixelSize expected[] = {{300, 50},     {300, 250},    {320, 50},      {336, 280},
                                {468, 60},     {728, 90},     {970, 90},      {970, 250},
                                {kScreen, 50}, {kScreen, 90}, {kScreen, 250}, {kScreen, 280}};
  for (int n = 0; n < 12; ++n) {
    const auto size = banner_size_from_int(n);
    ASSERT_TRUE(size.has_value()) << n;
    EXPECT_EQ(banner_pixel_size(*size, kScreen), expected[n]) << n;
  }
  for (int n : {-1, 12, 1000}) EXPECT_FALSE(banner_size_from_int(n).has_value()) << n;
}

TEST(BannerSizes, PositionsRunFromTopLeftToBottomRight) {
  EXPECT_EQ(banner_position_from_int(0), BannerPosition::TopLeft);
  EXPECT_EQ(banner_position_from_int(1), BannerPosition::TopCenter);
  EXPECT_EQ(banner_position_from_int(3), BannerPosition::Centered);
  EXPECT_EQ(banner_position_from_int(6), BannerPosition::BottomRight);
  for (int n : {-1, 7}) EXPECT_FALSE(banner_position_from_int(n).has_value()) << n;
}

class BannerScreen : public ::testing::Test {
 protected:
  BannerScreen() : network({.screen_width_px = 1280}), recorder(network) { set_up_units(network); }
  // Must stay declared before the recorder: members are built in declaration order, and the
  // recorder's constructor takes the network.
  AdNetwork network;
  Recorder recorder;
};

TEST_F(BannerScreen, FilledBannerShowsAtItsPlaceAndSize) {
  EXPECT_EQ(network.screen().banner.unit, "");
  request_banner(network, 5, 9);
  network.advance(0.5);
  ASSERT_EQ(recorder.banners.size(), 1u);
  EXPECT_EQ(recorder.banners[0].height, 90);
  const BannerView view = network.screen().banner;
  EXPECT_EQ(view.unit, kBannerUnit);
  EXPECT_TRUE(view.showing);
  EXPECT_EQ(view.position, BannerPosition::BottomCenter);
  EXPECT_EQ(view.size, BannerSize::ScreenWidthHeight90);
  EXPECT_EQ(view.pixels, (PixelSize{1280, 90}));
}

TEST_F(BannerScreen, HideShowAndDestroyTakeEffectOnTheNextAdvance) {
  request_banner(network);
  network.advance(0.5);
  network.show_banner(kBannerUnit, false);
  // Still true, because the hide has only been queued.
  EXPECT_TRUE(network.showing(AdFormat::Banner));
  network.advance(0.0);
  EXPECT_FALSE(network.showing(AdFormat::Banner));
  network.show_banner(kBannerUnit, true);
  network.advance(0.0);
  EXPECT_TRUE(network.showing(AdFormat::Banner));
  network.destroy_banner(kBannerUnit);
  network.advance(0.0);
  EXPECT_FALSE(network.showing(AdFormat::Banner));
  EXPECT_EQ(network.screen().banner.unit, "");
}

TEST_F(BannerScreen, BannerHiddenBeforeItFillsStaysHidden) {
  // The hide comes before there is any banner, yet it must be remembered for the unit: the request
  // still fills and sends its loaded event, but the banner stays off screen.
  network.show_banner(kBannerUnit, false);
  request_banner(network);
  network.advance(0.5);
  EXPECT_EQ(recorder.count("banner loaded"), 1);
  EXPECT_EQ(network.screen().banner.unit, kBannerUnit);
  EXPECT_FALSE(network.showing(AdFormat::Banner));
}

TEST_F(BannerScreen, NewerRequestReplacesPlaceAndSize) {
  request_banner(network, 0, 0);
  network.advance(0.5);
  request_banner(network, 6, 5);
  network.advance(0.5);
  const BannerView view = network.screen().banner;
  EXPECT_EQ(view.position, BannerPosition::BottomRight);
  EXPECT_EQ(view.pixels, (PixelSize{728, 90}));
  EXPECT_EQ(recorder.count("banner loaded"), 2);
}

}  // namespace
}  // namespace adsdk
