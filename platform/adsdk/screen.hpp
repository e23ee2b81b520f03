#pragma once
// What the network has on screen now, for the front end to draw and for
// scripts to check. Headless, nothing is drawn, but the same state is kept.

#include <string>

#include "platform/adsdk/banner.hpp"

namespace adsdk {

struct BannerView {
  std::string unit;  // empty while no banner has filled
  bool showing = false;
  BannerPosition position = BannerPosition::TopCenter;
  BannerSize size = BannerSize::Width320Height50;
  PixelSize pixels;
};

struct FullScreenView {
  std::string unit;
  bool showing = false;
  double time_left = 0.0;  // unscaled seconds until it closes by itself; 0 when it waits
};

struct ConsentView {
  bool showing = false;
};

struct Screen {
  BannerView banner;
  FullScreenView interstitial;
  FullScreenView rewarded;
  ConsentView consent;
};

// Per format; the consent dialog's loads count like an ad's.
struct Counters {
  int requests = 0;       // loads asked for, valid or not
  int fills = 0;          // loaded events delivered
  int failures = 0;       // load failure events delivered
  int shows = 0;          // shows asked for
  int show_failures = 0;  // failure events delivered for a show
};

}  // namespace adsdk
