#pragma once
// Keeps a second copy of the game off a profile directory: one copy holds the lock for
// as long as it runs, and the system lets it go when that copy ends, however it ends.
#include <filesystem>
#include <string>

namespace eggspin {

class ProfileLock {
public:
    enum class Outcome {
        Held,     // this copy holds the directory
        InUse,    // another copy of the game holds it
        NotHeld,  // neither the directory nor a lock file in it can be locked; the game goes on
    };

    ProfileLock() = default;
    ~ProfileLock();
    ProfileLock(ProfileLock&& other) noexcept;
    ProfileLock& operator=(ProfileLock&& other) noexcept;
    ProfileLock(const ProfileLock&) = delete;
    ProfileLock& operator=(const ProfileLock&) = delete;

    // Where the directory itself cannot be locked, this file in it is.
    static constexpr const char* kLockFileName = "profile.lock";

    // Tries once, without waiting; `why` says what went wrong when it is not Held.
    static ProfileLock Acquire(const std::filesystem::path& dir, Outcome& outcome, std::string& why);

    bool Held() const { return fd_ >= 0; }

private:
    explicit ProfileLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

}  // namespace eggspin
