// The record-file reader on any text: a recording or one error with a line
// number, never a crash.
#include <cstdlib>

#include "apps/stillhunt-sim/record.hpp"
#include "fuzz/fuzz_input.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto read = sim::read_recording(fuzz::as_text(data, size));
  if (read) {
    // Frames strictly increasing, as the reader promises the replay.
    std::uint64_t last = 0;
    bool first = true;
    for (const auto& frame : read.value().frames) {
      if (!first && frame.frame <= last) std::abort();
      last = frame.frame;
      first = false;
    }
  } else {
    (void)sim::to_string(read.error());
  }
  return 0;
}
