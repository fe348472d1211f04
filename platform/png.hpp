// PNG files of ARGB8888 pixel buffers: screenshots, font previews, golden images.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bevel {

// Writes w×h pixels (0xAARRGGBB, rows top to bottom, `pitch` pixels apart) as an RGBA PNG.
// Returns false and fills `error` when the file cannot be written.
bool WritePng(const std::string& path, const uint32_t* argb, int w, int h, int pitch,
              std::string* error = nullptr);

// Reads a PNG into 0xAARRGGBB pixels (pitch = w). Returns false and fills `error` on failure.
bool ReadPng(const std::string& path, std::vector<uint32_t>& argb, int& w, int& h,
             std::string* error = nullptr);

}  // namespace bevel
