/*
 * ReadPng loads a whole file into memory and hands it to DecodePng, which first walks the chunks
 * and gathers the IDAT data, then unwraps the stored blocks into scanlines, and last copies those
 * into an RgbaImage. A failed check at any stage gives an empty optional, so a caller learns that
 * decoding failed but not why. The checksums are computed with PngWriter's own functions, so a
 * match proves agreement with the writer, not with the standard.
 */
#pragma once
// Reads back the PNG files the front-end writes (8-bit RGB or RGBA, stored
// deflate blocks, no filters), checking every checksum on the way.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "app/draw/PngWriter.h"
#include "app/draw/RgbaImage.h"

namespace eggspin::test {

// Big-endian, as PNG stores its integers. There is no bounds check: the caller must know that four
// bytes exist from `at`.
inline uint32_t ReadU32(const std::vector<uint8_t>& b, size_t at) {
    return (uint32_t{b[at]} << 24) | (uint32_t{b[at + 1]} << 16) | (uint32_t{b[at + 2]} << 8) | b[at + 3];
}

inline std::optional<RgbaImage> DecodePng(const std::vector<uint8_t>& file) {
    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (file.size() < 8 || !std::equal(signature, signature + 8, file.begin())) return std::nullopt;
    size_t at = 8;
    int width = 0, height = 0, channels = 0;
    std::vector<uint8_t> z;
    bool ended = false;
    while (at + 12 <= file.size() && !ended) {
        const uint32_t len = ReadU32(file, at);
        if (at + 12 + len > file.size()) return std::nullopt;
        const std::string type(file.begin() + static_cast<long>(at + 4), file.begin() + static_cast<long>(at + 8));
        const std::span<const uint8_t> typed(file.data() + at + 4, len + 4);
        // The CRC covers the chunk's type and data but not its length, so the span starts four
        // bytes in.
        if (PngWriter::Crc32(typed) != ReadU32(file, at + 8 + len)) return std::nullopt;
        const uint8_t* data = file.data() + at + 8;
        if (type == "IHDR") {
            width = static_cast<int>(ReadU32(file, at + 8));
            height = static_cast<int>(ReadU32(file, at + 12));
            if (data[8] != 8 || (data[9] != 2 && data[9] != 6)) return std::nullopt;
            channels = data[9] == 6 ? 4 : 3;
        } else if (type == "IDAT") {
            z.insert(z.end(), data, data + len);
        } else if (type == "IEND") {
            ended = true;
        }
        at += 12 + len;
    }
    if (!ended || channels == 0 || z.size() < 6) return std::nullopt;
    std::vector<uint8_t> raw;
    size_t p = 2;
    for (bool last = false; !last;) {
        if (p + 5 > z.size()) return std::nullopt;
        last = z[p] & 1;
        if ((z[p] >> 1) != 0) return std::nullopt;  // only stored blocks are written
        // Block lengths are little-endian, unlike the rest of the file. The second is the first's
        // complement: 5 is paired with 0xFFFA. The cast after ~ cuts the promoted int back to 16
        // bits.
        const uint16_t len = static_cast<uint16_t>(z[p + 1] | (z[p + 2] << 8));
        const uint16_t nlen = static_cast<uint16_t>(z[p + 3] | (z[p + 4] << 8));
        if (static_cast<uint16_t>(~len) != nlen || p + 5 + len > z.size()) return std::nullopt;
        raw.insert(raw.end(), z.begin() + static_cast<long>(p + 5), z.begin() + static_cast<long>(p + 5 + len));
        p += 5 + len;
    }
    if (p + 4 > z.size() || ReadU32(z, p) != PngWriter::Adler32(raw)) return std::nullopt;
    // Each scanline is led by its filter byte: 200 RGB pixels take 601 bytes.
    const size_t stride = static_cast<size_t>(width) * channels + 1;
    if (raw.size() != stride * static_cast<size_t>(height)) return std::nullopt;
    RgbaImage image(width, height);
    for (int y = 0; y < height; ++y) {
        if (raw[y * stride] != 0) return std::nullopt;
        for (int x = 0; x < width; ++x) {
            const uint8_t* s = &raw[y * stride + 1 + static_cast<size_t>(x) * channels];
            uint8_t* d = image.At(x, y);
            d[0] = s[0], d[1] = s[1], d[2] = s[2], d[3] = channels == 4 ? s[3] : 255;
        }
    }
    return image;
}

inline std::optional<RgbaImage> ReadPng(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return DecodePng(bytes);
}

}  // namespace eggspin::test
