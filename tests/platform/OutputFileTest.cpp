// Files written for the player: whole or not at all, links written through, devices and
// FIFOs written in place and never replaced.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "platform/OutputFile.h"

namespace eggspin {
namespace {

namespace fs = std::filesystem;

// A fresh folder for one test, removed with its contents when the test ends, also after a failed
// ASSERT. Declare it before anything that uses its files, so that it is destroyed last.
struct TempFolder {
    TempFolder() {
        // mkdtemp overwrites the six X characters in place, so it needs a writable string.
        std::string pattern = (fs::temp_directory_path() / "eggspin-out-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~TempFolder() {
        std::error_code ec;
        // The error_code overload reports failure without throwing a filesystem error out of the
        // destructor.
        fs::remove_all(path, ec);
    }
    fs::path path;
};

// Reads until end of file. On a FIFO the open waits for a writer, and the read ends when the
// writer closes. A file that can't be opened gives an empty string.
std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Counts direct entries only, which is enough to notice a temporary file left beside the target.
size_t Entries(const fs::path& dir) {
    return static_cast<size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}

TEST(OutputFile, PlainFileIsReplacedWholeAndKeepsItsMode) {
    TempFolder dir;
    const fs::path file = dir.path / "report.json";
    std::ofstream(file) << "old";
    // Mode 0640 differs from the 0644 a new file gets under the common umask 022, so a replacement
    // with default permissions would show.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(OutputFile::Write(file, "new contents"), "");
    EXPECT_EQ(Read(file), "new contents");
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(Entries(dir.path), 1u) << "nothing left beside it";
}

TEST(OutputFile, UncommittedOrFailedWritesLeaveTheOldFileAndNothingElse) {
    TempFolder dir;
    const fs::path file = dir.path / "landings.csv";
    std::ofstream(file) << "old";
    {
        // Goes out of scope without a commit, which must drop the half-written text.
        OutputFile out(file);
        out.Stream() << "half of it";
    }
    EXPECT_EQ(Read(file), "old");
    EXPECT_EQ(Entries(dir.path), 1u);
    EXPECT_NE(OutputFile::Write(dir.path / "missing" / "a.png", "x"), "");
    EXPECT_NE(OutputFile::Write(dir.path, "x"), "") << "a folder is refused";
    EXPECT_EQ(Entries(dir.path), 1u);
}

TEST(OutputFile, LinkIsWrittenThroughAndStaysALink) {
    TempFolder dir;
    fs::create_directory(dir.path / "real");
    std::ofstream(dir.path / "real" / "shot.png") << "old";
    // A relative target is resolved from the link's own folder, not from the working directory.
    fs::create_symlink("real/shot.png", dir.path / "shot.png");
    EXPECT_EQ(OutputFile::Write(dir.path / "shot.png", "picture"), "");
    EXPECT_TRUE(fs::is_symlink(dir.path / "shot.png"));
    EXPECT_EQ(Read(dir.path / "real" / "shot.png"), "picture");
    fs::create_symlink("nowhere", dir.path / "dangling.png");
    EXPECT_NE(OutputFile::Write(dir.path / "dangling.png", "picture"), "");
    EXPECT_TRUE(fs::is_symlink(dir.path / "dangling.png"));
}

TEST(OutputFile, FifoIsWrittenInPlace) {
    TempFolder dir;
    const fs::path fifo = dir.path / "pipe";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::string got;
    // Opening a FIFO for writing normally waits for a reader, so the reader needs its own thread.
    std::thread reader([&] { got = Read(fifo); });
    EXPECT_EQ(OutputFile::Write(fifo, "through the pipe"), "");
    // The join must come before got is read, since the other thread writes it.
    reader.join();
    EXPECT_EQ(got, "through the pipe");
    EXPECT_TRUE(fs::is_fifo(fifo));
    // Behind a link, as /dev/stdout is.
    fs::create_symlink(fifo, dir.path / "out");
    std::thread again([&] { got = Read(fifo); });
    EXPECT_EQ(OutputFile::Write(dir.path / "out", "and through a link"), "");
    again.join();
    EXPECT_EQ(got, "and through a link");
    EXPECT_TRUE(fs::is_symlink(dir.path / "out"));
}

TEST(OutputFile, DeviceIsWrittenInPlaceAndNeverReplaced) {
    if (geteuid() != 0) GTEST_SKIP() << "making a device node needs root";
    TempFolder dir;
    const fs::path null = dir.path / "null";  // a copy of /dev/null in the test's own folder
    ASSERT_EQ(mknod(null.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
    EXPECT_EQ(OutputFile::Write(null, "thrown away"), "");
    struct stat info {};
    // lstat looks at the entry itself, so a link put in the node's place would not pass for the
    // device.
    ASSERT_EQ(lstat(null.c_str(), &info), 0);
    EXPECT_TRUE(S_ISCHR(info.st_mode));
    EXPECT_EQ(info.st_rdev, makedev(1, 3));
    EXPECT_EQ(Entries(dir.path), 1u);
}

}  // namespace
}  // namespace eggspin
