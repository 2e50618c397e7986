#include "platform/ProfileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace eggspin {

ProfileLock::~ProfileLock() {
    if (fd_ >= 0) ::close(fd_);
}

ProfileLock::ProfileLock(ProfileLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

ProfileLock& ProfileLock::operator=(ProfileLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

ProfileLock ProfileLock::Acquire(const std::filesystem::path& dir, Outcome& outcome, std::string& why) {
    // The directory itself is locked: no lock file to leave behind, and renaming a bad save
    // aside cannot carry the lock away with it.
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        outcome = Outcome::NotHeld;
        why = dir.string() + ": " + std::strerror(errno);
        return {};
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        outcome = error == EWOULDBLOCK ? Outcome::InUse : Outcome::NotHeld;
        why = error == EWOULDBLOCK ? "the save is in use by another copy of the game"
                                   : dir.string() + ": " + std::strerror(error);
        return {};
    }
    outcome = Outcome::Held;
    why.clear();
    return ProfileLock(fd);
}

}  // namespace eggspin
