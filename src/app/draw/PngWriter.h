#pragma once
// Writes screenshots as PNG files. The image data goes into stored (uncompressed)
// deflate blocks, so no compression library is needed.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "app/draw/RgbaImage.h"

namespace eggspin {

class PngWriter {
public:
    // The whole file, 8-bit RGBA (alpha kept) or RGB (alpha dropped).
    static std::vector<uint8_t> Encode(const RgbaImage& image, bool keepAlpha = false);
    // False (and nothing half-written left behind) when the file cannot be written; see
    // OutputFile for links, devices and FIFOs.
    static bool Write(const std::string& path, const RgbaImage& image, bool keepAlpha = false);

    static uint32_t Crc32(std::span<const uint8_t> bytes, uint32_t crc = 0);
    static uint32_t Adler32(std::span<const uint8_t> bytes);
};

}  // namespace eggspin
