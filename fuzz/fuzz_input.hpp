#pragma once
// The entry point every harness defines: one input, any bytes. Built either
// into a libFuzzer program (clang, STILLHUNT_FUZZ) or into a replay program
// that feeds it the files of a corpus, so that inputs which once found a
// fault are run by CTest in every build.

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace fuzz {

inline std::string_view as_text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz
