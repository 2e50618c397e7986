#pragma once
// One fuzz input as the files of a profile folder: a kind byte (what lies beside the save:
// 0 nothing, 1 a rollback journal, 2 a write-ahead log), the save's length (4 bytes, big
// end first), the save, and the rest for the file beside it.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace eggspin::fuzz {

inline constexpr const char* kSideSuffixes[] = {"", "-journal", "-wal"};

inline void WriteBytes(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Lays the input out as profile.db (and its side file) in `dir`.
inline void LayOut(const uint8_t* data, size_t size, const std::filesystem::path& dir) {
    if (size < 5) {
        WriteBytes(dir / "profile.db", std::string_view(reinterpret_cast<const char*>(data), size));
        return;
    }
    const unsigned kind = data[0] % 3;
    size_t saveBytes = static_cast<size_t>(data[1]) << 24 | static_cast<size_t>(data[2]) << 16 |
                       static_cast<size_t>(data[3]) << 8 | data[4];
    const std::string_view rest(reinterpret_cast<const char*>(data + 5), size - 5);
    if (saveBytes > rest.size()) saveBytes = rest.size();
    WriteBytes(dir / "profile.db", rest.substr(0, saveBytes));
    if (kind != 0) WriteBytes(dir / (std::string("profile.db") + kSideSuffixes[kind]), rest.substr(saveBytes));
}

// The other way round, for the seed corpus.
inline std::string Pack(unsigned kind, std::string_view save, std::string_view side) {
    std::string packed(1, static_cast<char>(kind));
    for (int shift = 24; shift >= 0; shift -= 8) packed += static_cast<char>(save.size() >> shift & 0xff);
    packed.append(save);
    packed.append(side);
    return packed;
}

}  // namespace eggspin::fuzz
