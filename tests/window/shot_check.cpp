// Checks a screenshot of the window (PNG) for the real-window cases:
//   shot_check picture FILE                 a real picture: many colours, not one flat field
//   shot_check differ A B LO HI [X0 Y0 X1 Y1]
//                                           mean difference per channel of two pictures, over
//                                           the whole or a rectangle, lies in [LO, HI]
//   shot_check colour FILE X0 Y0 X1 Y1 R G B TOL MIN MAX
//                                           the share of pixels in the rectangle (pixels, origin
//                                           top left, X1 and Y1 outside) within TOL of the
//                                           colour on every channel lies in [MIN, MAX]
//   shot_check edge FILE X0 Y0 X1 Y1 MIN    something is drawn with its edges on the rectangle:
//                                           along each of its sides, pixels just inside differ
//                                           from those just outside by MIN or more on average
// Exit status 0 when the check holds, 1 when it does not (with what was found), 2 for bad use.

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>

namespace {

struct Picture {
  int w = 0, h = 0;
  std::unique_ptr<unsigned char, decltype(&stbi_image_free)> px{nullptr, &stbi_image_free};
  const unsigned char* at(int x, int y) const {
    return px.get() + (static_cast<long>(y) * w + x) * 3;
  }
};

bool load(const char* path, Picture& p) {
  int n = 0;
  p.px.reset(stbi_load(path, &p.w, &p.h, &n, 3));
  if (!p.px) std::fprintf(stderr, "shot_check: cannot read %s: %s\n", path, stbi_failure_reason());
  return static_cast<bool>(p.px);
}

int picture(const char* path) {
  Picture p;
  if (!load(path, p)) return 2;
  std::set<unsigned> colours;
  double sum = 0, sum2 = 0;
  for (int y = 0; y < p.h; ++y)
    for (int x = 0; x < p.w; ++x) {
      const unsigned char* c = p.at(x, y);
      colours.insert((c[0] << 16) | (c[1] << 8) | c[2]);
      const double l = 0.299 * c[0] + 0.587 * c[1] + 0.114 * c[2];
      sum += l;
      sum2 += l * l;
    }
  const double n = static_cast<double>(p.w) * p.h;
  const double spread = std::sqrt(std::max(0.0, sum2 / n - (sum / n) * (sum / n)));
  std::printf("%s: %dx%d, %zu colours, brightness spread %.1f\n", path, p.w, p.h, colours.size(),
              spread);
  return colours.size() >= 64 && spread >= 8.0 ? 0 : 1;
}

int differ(char** a, int n) {
  Picture p, q;
  if (!load(a[0], p) || !load(a[1], q)) return 2;
  if (p.w != q.w || p.h != q.h) {
    std::fprintf(stderr, "shot_check: the pictures differ in size\n");
    return 2;
  }
  const double lo = std::atof(a[2]), hi = std::atof(a[3]);
  int r[4] = {0, 0, p.w, p.h};
  if (n == 8)
    for (int i = 0; i < 4; ++i) r[i] = std::atoi(a[4 + i]);
  double sum = 0;
  long count = 0;
  for (int y = std::max(0, r[1]); y < std::min(p.h, r[3]); ++y)
    for (int x = std::max(0, r[0]); x < std::min(p.w, r[2]); ++x) {
      for (int i = 0; i < 3; ++i) sum += std::abs(p.at(x, y)[i] - q.at(x, y)[i]);
      ++count;
    }
  if (count == 0) {
    std::fprintf(stderr, "shot_check: the rectangle lies outside the pictures\n");
    return 2;
  }
  const double mean = sum / (3.0 * static_cast<double>(count));
  std::printf("%s vs %s [%d,%d,%d,%d]: mean difference %.1f\n", a[0], a[1], r[0], r[1], r[2], r[3],
              mean);
  return mean >= lo && mean <= hi ? 0 : 1;
}

int colour(char** a) {
  Picture p;
  if (!load(a[0], p)) return 2;
  int r[4];
  for (int i = 0; i < 4; ++i) r[i] = std::atoi(a[1 + i]);
  const int want[3] = {std::atoi(a[5]), std::atoi(a[6]), std::atoi(a[7])};
  const int tol = std::atoi(a[8]);
  const double lo = std::atof(a[9]), hi = std::atof(a[10]);
  long inside = 0, match = 0;
  for (int y = std::max(0, r[1]); y < std::min(p.h, r[3]); ++y)
    for (int x = std::max(0, r[0]); x < std::min(p.w, r[2]); ++x) {
      const unsigned char* c = p.at(x, y);
      ++inside;
      if (std::abs(c[0] - want[0]) <= tol && std::abs(c[1] - want[1]) <= tol &&
          std::abs(c[2] - want[2]) <= tol)
        ++match;
    }
  if (inside == 0) {
    std::fprintf(stderr, "shot_check: the rectangle lies outside the picture\n");
    return 2;
  }
  const double share = static_cast<double>(match) / static_cast<double>(inside);
  std::printf("%s [%d,%d,%d,%d]: %.3f of the pixels are %d,%d,%d\n", a[0], r[0], r[1], r[2], r[3],
              share, want[0], want[1], want[2]);
  return share >= lo && share <= hi ? 0 : 1;
}

int edge(char** a) {
  Picture p;
  if (!load(a[0], p)) return 2;
  const int x0 = std::atoi(a[1]), y0 = std::atoi(a[2]), x1 = std::atoi(a[3]), y1 = std::atoi(a[4]);
  const double min = std::atof(a[5]);
  // Per side: two pixels in against three out, away from the corners.
  double sum[4] = {0, 0, 0, 0};
  long count[4] = {0, 0, 0, 0};
  const auto pair = [&](int side, int ax, int ay, int bx, int by) {
    if (ax < 0 || ay < 0 || bx < 0 || by < 0 || ax >= p.w || bx >= p.w || ay >= p.h || by >= p.h)
      return;
    for (int i = 0; i < 3; ++i) sum[side] += std::abs(p.at(ax, ay)[i] - p.at(bx, by)[i]);
    ++count[side];
  };
  for (int y = y0 + 4; y < y1 - 4; ++y) {
    pair(0, x0 + 2, y, x0 - 3, y);
    pair(1, x1 - 3, y, x1 + 2, y);
  }
  for (int x = x0 + 4; x < x1 - 4; ++x) {
    pair(2, x, y0 + 2, x, y0 - 3);
    pair(3, x, y1 - 3, x, y1 + 2);
  }
  // The weakest side that lies in the picture decides: a rectangle off by a few pixels has
  // at least one side that runs through the middle of the drawing or beside it.
  double weakest = -1;
  for (int side = 0; side < 4; ++side) {
    if (count[side] == 0) continue;
    const double mean = sum[side] / (3.0 * static_cast<double>(count[side]));
    if (weakest < 0 || mean < weakest) weakest = mean;
  }
  if (weakest < 0) {
    std::fprintf(stderr, "shot_check: no edge of the rectangle lies in the picture\n");
    return 2;
  }
  std::printf("%s [%d,%d,%d,%d]: its weakest edge differs by %.1f on average\n", a[0], x0, y0, x1,
              y1, weakest);
  return weakest >= min ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string what = argc > 1 ? argv[1] : "";
  if (what == "picture" && argc == 3) return picture(argv[2]);
  if (what == "differ" && (argc == 6 || argc == 10)) return differ(argv + 2, argc - 2);
  if (what == "colour" && argc == 13) return colour(argv + 2);
  if (what == "edge" && argc == 8) return edge(argv + 2);
  std::fprintf(stderr,
               "usage: shot_check picture FILE | differ A B LO HI [X0 Y0 X1 Y1] | "
               "colour FILE X0 Y0 X1 Y1 R G B TOL MIN MAX | edge FILE X0 Y0 X1 Y1 MIN\n");
  return 2;
}
