/*
 * Writes a file so that its old contents stay until the new ones are complete. The constructor
 * sorts out what the path names and opens either the target itself or a temporary file, the caller
 * fills the stream, and Commit renames the temporary file into place. The first failure is kept in
 * error_, and without a successful Commit the destructor removes the temporary file.
 */
#include "platform/OutputFile.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace eggspin {

namespace {

// Must be called straight after the failing call, before anything else changes errno.
std::string Why(const std::string& path) { return path + ": " + std::strerror(errno); }

}  // namespace

// target_ copies the member path_, which is declared and so initialised first; the parameter has
// been moved from by then.
OutputFile::OutputFile(std::string path) : path_(std::move(path)), target_(path_) {
    struct stat info {};
    const bool exists = ::stat(path_.c_str(), &info) == 0;
    if (exists && S_ISDIR(info.st_mode)) {
        error_ = path_ + " is a folder";
        return;
    }
    // A device or a pipe, also behind a link (/dev/stdout): written as it is.
    if (exists && !S_ISREG(info.st_mode)) {
        out_.open(path_, std::ios::binary);
        if (!out_) error_ = Why(path_);
        return;
    }
    // stat followed the link, lstat looks at the path itself, so together they tell a link from
    // its target.
    struct stat own {};
    if (::lstat(path_.c_str(), &own) == 0 && S_ISLNK(own.st_mode)) {
        char real[PATH_MAX];
        if (!exists) {
            error_ = path_ + " is a link to nothing";
            return;
        }
        if (::realpath(path_.c_str(), real) == nullptr) {
            error_ = Why(path_);
            return;
        }
        target_ = real;
    }
    // The temporary file sits in the target's folder because rename cannot cross file systems:
    // out/a.png is first written as out/.a.png. plus six characters that mkstemp fills in.
    const std::filesystem::path place(target_);
    std::string pattern = (place.parent_path() / ("." + place.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        error_ = Why(target_);
        return;
    }
    // A new file gets the mode any program's would; a replaced one keeps its own.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, exists ? info.st_mode & 07777 : 0666 & ~mask);
    ::close(fd);
    // Set only once the file exists; from here on the destructor has something to remove.
    temp_ = pattern;
    out_.open(temp_, std::ios::binary | std::ios::trunc);
    if (!out_) error_ = Why(temp_);
}

OutputFile::~OutputFile() {
    if (!temp_.empty() && !committed_) ::unlink(temp_.c_str());
}

bool OutputFile::Commit() {
    if (!error_.empty()) return false;
    // Closing flushes the buffer, so a full disk may show only now; an earlier write error is
    // still in the stream's state too.
    out_.close();
    if (!out_) {
        error_ = target_ + ": the write failed";
        return false;
    }
    if (temp_.empty()) return committed_ = true;
    // On disk before it takes the old file's place, so a crash leaves one or the other.
    const int fd = ::open(temp_.c_str(), O_RDONLY | O_CLOEXEC);
    const bool synced = fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0) ::close(fd);
    if (!synced || ::rename(temp_.c_str(), target_.c_str()) != 0) {
        error_ = Why(target_);
        return false;
    }
    return committed_ = true;
}

std::string OutputFile::Write(const std::string& path, std::string_view bytes) {
    OutputFile file(path);
    if (!file.Error().empty()) return file.Error();
    file.Stream().write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    file.Commit();
    return file.Error();
}

}  // namespace eggspin
