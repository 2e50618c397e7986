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

namespace {

// Takes an exclusive lock on `fd` without waiting: flock, or where the file system has no
// flock (some network file systems), a lock on the whole open file. 0, or the errno.
int LockWithoutWaiting(int fd) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return 0;
    const int error = errno;
    if (error == EWOULDBLOCK) return error;
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    if (::fcntl(fd, F_OFD_SETLK, &whole) == 0) return 0;
    return errno == EAGAIN || errno == EACCES ? EWOULDBLOCK : error;
}

}  // namespace

ProfileLock ProfileLock::Acquire(const std::filesystem::path& dir, Outcome& outcome, std::string& why) {
    // The directory itself is locked: no lock file to leave behind, and renaming a bad save
    // aside cannot carry the lock away with it. A directory that cannot be opened for that
    // (no read permission) or locked is locked through a small file in it instead.
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    int error = fd < 0 ? errno : LockWithoutWaiting(fd);
    if (fd >= 0 && error != 0 && error != EWOULDBLOCK) {
        ::close(fd);
        fd = -1;
    }
    if (fd < 0) {
        const std::filesystem::path file = dir / kLockFileName;
        fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        error = fd < 0 ? errno : LockWithoutWaiting(fd);
    }
    if (error != 0) {
        if (fd >= 0) ::close(fd);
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
