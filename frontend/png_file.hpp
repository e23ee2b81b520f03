#pragma once
// Writes 8-bit RGB pixels, top row first, as a PNG file.

#include <string>
#include <vector>

namespace frontend {

bool write_png(const std::string& path, int width, int height,
               const std::vector<unsigned char>& rgb);

}  // namespace frontend
