#pragma once
// Writes a frame read back from the screen: PNG when the path ends in ".png",
// else binary PPM. Rows come top row first, three bytes a pixel.

#include <string>
#include <vector>

namespace frontend {

bool write_image(const std::string& path, int width, int height,
                 const std::vector<unsigned char>& rgb);

}  // namespace frontend
