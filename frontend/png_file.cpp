/*
 * Checks that the pixel buffer covers the whole image, then has stb_image_write encode it to the
 * path.
 */
#include "frontend/png_file.hpp"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace frontend {

// Returns false for an empty size, a short buffer or a failed write; extra bytes are ignored.
bool write_png(const std::string& path, int width, int height,
               const std::vector<unsigned char>& rgb) {
  if (width <= 0 || height <= 0 || rgb.size() < static_cast<std::size_t>(width) * height * 3)
    return false;
  // Rows are packed without padding: 640 pixels make a stride of 1920 bytes.
  return stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3) != 0;
}

}  // namespace frontend
