// The heap's large pages change process-wide settings of the C library, so each
// case runs in a child process of its own and reports by its exit code.

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "platform/engine/core/heap_pages.hpp"

namespace {

// Whether the mapping that holds `p` is advised for large pages ("hg" among its
// VmFlags in the system's list of this process's mappings).
bool advised_large(const void* p) {
  const auto at = reinterpret_cast<std::uintptr_t>(p);
  std::ifstream smaps("/proc/self/smaps");
  bool inside = false;
  for (std::string line; std::getline(smaps, line);) {
    std::uintptr_t lo = 0, hi = 0;
    char* end = nullptr;
    lo = std::strtoull(line.c_str(), &end, 16);
    if (end != nullptr && *end == '-' && end != line.c_str()) {
      hi = std::strtoull(end + 1, nullptr, 16);
      inside = at >= lo && at < hi;
      continue;
    }
    if (inside && line.rfind("VmFlags:", 0) == 0) return line.find(" hg") != std::string::npos;
  }
  return false;
}

// Why this machine cannot show large pages, or empty when it can.
std::string why_on_this_machine() {
  std::ifstream f("/sys/kernel/mm/transparent_hugepage/enabled");
  std::string line;
  if (!std::getline(f, line)) return "this system has no large pages";
  if (line.find("[never]") != std::string::npos) return "large pages are turned off here";
  return {};
}

TEST(HeapPages, BlocksAllocatedAfterwardsLieInAdvisedMemoryAndStayUsable) {
  if (const std::string why = why_on_this_machine(); !why.empty()) GTEST_SKIP() << why;
  EXPECT_EXIT(
      {
        const engine::HeapPages r = engine::use_large_heap_pages(std::size_t{256} << 20);
        if (!r.large) {
          // Builds whose heap is not the C library's own (sanitizers) say so.
          std::fprintf(stderr, "%s\n", r.why_not.c_str());
          std::exit(r.why_not.find("sanitizer") != std::string::npos ? 0 : 2);
        }
        if (r.reserved < (std::size_t{256} << 20)) std::exit(3);
        // Small blocks and one of several megabytes (larger than the library
        // would otherwise map on its own) come from the advised heap.
        char* small = static_cast<char*>(std::malloc(64));
        char* big = static_cast<char*>(std::malloc(std::size_t{12} << 20));
        if (small == nullptr || big == nullptr) std::exit(4);
        std::memset(big, 7, std::size_t{12} << 20);
        if (!advised_large(small) || !advised_large(big)) std::exit(5);
        std::free(big);
        std::free(small);
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(HeapPages, TurnedOffByTheEnvironmentOrAHeapThatCannotGrowLeavesOrdinaryPages) {
  EXPECT_EXIT(
      {
        setenv("STILLHUNT_HEAP_PAGES", "small", 1);
        const engine::HeapPages r = engine::use_large_heap_pages();
        void* p = std::malloc(std::size_t{1} << 20);
        std::exit(!r.large && r.reserved == 0 && r.why_not == "STILLHUNT_HEAP_PAGES is small" &&
                          p != nullptr && !advised_large(p)
                      ? 0
                      : 1);
      },
      ::testing::ExitedWithCode(0), "");
  if (const std::string why = why_on_this_machine(); !why.empty()) GTEST_SKIP() << why;
  // Data limited to a little more than the process has: the reserve cannot be
  // had. The call says so and the heap still serves what fits.
  EXPECT_EXIT(
      {
        rlimit lim{};
        getrlimit(RLIMIT_DATA, &lim);
        std::ifstream status("/proc/self/status");
        std::size_t data_kb = 0;
        for (std::string line; std::getline(status, line);)
          if (line.rfind("VmData:", 0) == 0) data_kb = std::strtoull(line.c_str() + 7, nullptr, 10);
        lim.rlim_cur = (data_kb << 10) + (std::size_t{48} << 20);
        if (setrlimit(RLIMIT_DATA, &lim) != 0) std::exit(0);  // nothing to show here
        const engine::HeapPages r = engine::use_large_heap_pages(std::size_t{512} << 20);
        if (r.why_not.find("sanitizer") != std::string::npos) std::exit(0);
        void* p = std::malloc(std::size_t{1} << 20);
        std::exit(!r.large && r.why_not == "the heap could not grow in one piece" && p != nullptr
                      ? 0
                      : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
