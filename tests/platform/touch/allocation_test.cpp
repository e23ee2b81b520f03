// Reads and steady-state feeds run every frame for every control, so they must not touch the
// heap. This program counts every global allocation to show it.

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include <gtest/gtest.h>

#include "platform/touch/names.hpp"
#include "platform/touch/virtual_input.hpp"

namespace {
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
  ++allocations;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
// Kept out of line: inlined into a caller next to the global new, they make the compiler
// see free() on memory from operator new and warn of a mismatch that is not there.
[[gnu::noinline]] void operator delete(void* p) noexcept {
  std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace touch {
namespace {

TEST(VirtualInputAllocation, SteadyStateFramesAllocateNothing) {
  VirtualInput in;
  for (auto name : names::buttons) in.set_button(name, false);
  for (auto name : names::axes) in.set_axis(name, 0.0f);
  // A name long enough to defeat the short-string buffer if anything copied it.
  const std::string long_name(64, 'x');
  in.set_button(long_name, false);
  in.begin_frame();

  const long before = allocations.load();
  bool any = false;
  float sum = 0.0f;
  for (int frame = 0; frame < 10; ++frame) {
    in.set_button(names::fire, frame % 2 == 0);
    in.set_button(long_name, frame % 3 == 0);
    in.set_axis(names::mouse_x, static_cast<float>(frame));
    in.begin_frame();
    for (auto name : names::buttons) {
      any |= in.button(name) || in.button_down(name) || in.button_up(name);
    }
    any |= in.button(long_name) || in.button("Unknown Button Name That Is Long Enough");
    for (auto name : names::axes) sum += in.axis(name);
    sum += in.axis("Unknown Axis Name That Is Long Enough To Allocate");
  }
  const long after = allocations.load();
  EXPECT_EQ(after - before, 0);
  EXPECT_TRUE(any);
  EXPECT_EQ(sum, 45.0f);

  // The counter itself works: a new name must be stored.
  in.set_button("A Brand New Button Name Longer Than Any Small Buffer", true);
  EXPECT_GT(allocations.load(), after);
}

}  // namespace
}  // namespace touch
