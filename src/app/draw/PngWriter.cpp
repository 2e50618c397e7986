/*
 * Turns an image into the bytes of a PNG file and hands them to OutputFile. Encode flattens the
 * picture into scanlines, wraps those in a zlib stream, then frames the stream as chunks through
 * PutChunk, which adds the length and the checksum. Each stage is built whole in memory before the
 * next begins.
 */
#include "app/draw/PngWriter.h"

#include <array>
#include <cstdio>
#include <filesystem>

#include "platform/OutputFile.h"

namespace eggspin {
namespace {

const std::array<uint32_t, 256>& CrcTable() {
    // Built on first use and kept: entry n is the checksum step for the byte n, so Crc32 takes a
    // byte at a time instead of a bit.
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v >> 24));
    out.push_back(static_cast<uint8_t>(v >> 16));
    out.push_back(static_cast<uint8_t>(v >> 8));
    out.push_back(static_cast<uint8_t>(v));
}

// `data` must not point into `out`, which may move as it grows.
void PutChunk(std::vector<uint8_t>& out, const char type[4], std::span<const uint8_t> data) {
    PutU32(out, static_cast<uint32_t>(data.size()));
    const size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    // The checksum covers the type and the data, not the length.
    PutU32(out, PngWriter::Crc32(std::span(out).subspan(typeAt)));
}

}  // namespace

// Inverted on the way in and out, so a result can be passed back as `crc` to carry on: Crc32(b,
// Crc32(a)) is the checksum of a followed by b.
uint32_t PngWriter::Crc32(std::span<const uint8_t> bytes, uint32_t crc) {
    const auto& table = CrcTable();
    crc = ~crc;
    for (uint8_t b : bytes) crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

uint32_t PngWriter::Adler32(std::span<const uint8_t> bytes) {
    uint32_t a = 1, b = 0;
    for (uint8_t v : bytes) {
        // Reduced at each byte, so neither sum can overflow. The single byte 1 gives a = 2 and b =
        // 2, so 0x00020002.
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

std::vector<uint8_t> PngWriter::Encode(const RgbaImage& image, bool keepAlpha) {
    const int channels = keepAlpha ? 4 : 3;
    // Scanlines, each led by filter type 0 (none).
    std::vector<uint8_t> raw;
    raw.reserve(static_cast<size_t>(image.height) * (image.width * channels + 1));
    for (int y = 0; y < image.height; ++y) {
        raw.push_back(0);
        for (int x = 0; x < image.width; ++x) {
            const uint8_t* p = image.At(x, y);
            raw.insert(raw.end(), p, p + channels);
        }
    }

    // A zlib stream of stored deflate blocks (at most 65535 bytes each).
    std::vector<uint8_t> z{0x78, 0x01};
    size_t at = 0;
    // 70000 bytes become blocks of 65535 and 4465. The test comes last so that even no data gets
    // its one final block.
    do {
        const size_t len = std::min<size_t>(65535, raw.size() - at);
        const bool last = at + len == raw.size();
        z.push_back(last ? 1 : 0);
        // The length and its complement go low byte first, unlike the numbers PutU32 writes.
        z.push_back(static_cast<uint8_t>(len));
        z.push_back(static_cast<uint8_t>(len >> 8));
        z.push_back(static_cast<uint8_t>(~len));
        z.push_back(static_cast<uint8_t>(~len >> 8));
        z.insert(z.end(), raw.begin() + static_cast<long>(at), raw.begin() + static_cast<long>(at + len));
        at += len;
    } while (at < raw.size());
    // Taken over the scanlines, not over the blocks that hold them.
    PutU32(z, Adler32(raw));

    std::vector<uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    PutU32(header, static_cast<uint32_t>(image.width));
    PutU32(header, static_cast<uint32_t>(image.height));
    header.push_back(8);                     // bits per channel
    header.push_back(keepAlpha ? 6 : 2);     // RGBA or RGB
    header.insert(header.end(), {0, 0, 0});  // deflate, adaptive filters, no interlace
    PutChunk(out, "IHDR", header);
    PutChunk(out, "IDAT", z);
    PutChunk(out, "IEND", {});
    return out;
}

bool PngWriter::Write(const std::string& path, const RgbaImage& image, bool keepAlpha) {
    if (image.Empty()) return false;
    const std::vector<uint8_t> bytes = Encode(image, keepAlpha);
    return OutputFile::Write(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())).empty();
}

}  // namespace eggspin
