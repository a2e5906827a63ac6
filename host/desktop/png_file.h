// png_file.h: writes RGBA pixel rows to a PNG file, for screenshots.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace host::desktop {

// `rgba` holds `height` rows of `width` pixels, top row first. False when the file cannot be written.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);

}  // namespace host::desktop
