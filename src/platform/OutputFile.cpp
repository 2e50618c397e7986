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

std::string Why(const std::string& path) { return path + ": " + std::strerror(errno); }

}  // namespace

OutputFile::OutputFile(std::string path) : path_(std::move(path)), target_(path_) {
    struct stat info {};
    if (::lstat(path_.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
        char real[PATH_MAX];
        if (::realpath(path_.c_str(), real) == nullptr) {
            error_ = path_ + " is a link to " + (errno == ENOENT ? "nothing" : std::strerror(errno));
            return;
        }
        target_ = real;
    }
    const bool exists = ::stat(target_.c_str(), &info) == 0;
    if (exists && S_ISDIR(info.st_mode)) {
        error_ = target_ + " is a folder";
        return;
    }
    if (exists && !S_ISREG(info.st_mode)) {
        out_.open(target_, std::ios::binary);
        if (!out_) error_ = Why(target_);
        return;
    }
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
    temp_ = pattern;
    out_.open(temp_, std::ios::binary | std::ios::trunc);
    if (!out_) error_ = Why(temp_);
}

OutputFile::~OutputFile() {
    if (!temp_.empty() && !committed_) ::unlink(temp_.c_str());
}

bool OutputFile::Commit() {
    if (!error_.empty()) return false;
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
