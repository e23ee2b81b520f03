/*
 * Checks the buffer against the frame size, then picks the format by a case-sensitive ".png"
 * ending.
 */
#include "frontend/image_file.hpp"

#include <stb/stb_image_write.h>

#include <cstdio>

namespace frontend {

bool write_image(const std::string& path, int width, int height,
                 const std::vector<unsigned char>& rgb) {
  if (width <= 0 || height <= 0 || rgb.size() < static_cast<std::size_t>(width) * height * 3)
    return false;
  if (path.size() >= 4 && path.compare(path.size() - 4, 4, ".png") == 0)
    return stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3) != 0;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  std::fprintf(f, "P6\n%d %d\n255\n", width, height);
  const bool ok = std::fwrite(rgb.data(), 1, rgb.size(), f) == rgb.size();
  // Closing flushes buffered bytes, so its failure counts as a failed write; it comes first so the
  // file is closed even after a short write.
  return std::fclose(f) == 0 && ok;
}

}  // namespace frontend
