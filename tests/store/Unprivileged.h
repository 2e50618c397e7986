#pragma once
// File modes bind only an unprivileged user. As root, the checks run in a child process
// that has dropped to nobody (65534), after the test's directory was given to it; as any
// other user they run right here. Failures inside the child are printed by gtest there and
// fail the test through the child's exit status.
#include <grp.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>

namespace eggspin {

inline constexpr uid_t kNobody = 65534;

// Runs `body` in a forked child and fails the test when the child's checks failed.
inline void InChild(const std::function<void()>& body) {
    std::fflush(stdout);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        body();
        std::fflush(stdout);
        _exit(::testing::Test::HasFailure() ? 1 : ::testing::Test::IsSkipped() ? 77 : 0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "the child died";
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "skipped in the child (see above)";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the child's checks failed (see above)";
}

class Unprivileged {
public:
    // The user the checks run as.
    static uid_t User() { return geteuid() == 0 ? kNobody : geteuid(); }
    // Files of a user other than User() can be made (root makes them).
    static bool CanMakeOtherUsersFiles() { return geteuid() == 0; }

    // Gives `dir` and everything in it to User().
    static void Give(const std::filesystem::path& dir) {
        if (geteuid() == 0) GiveAway(dir);
    }

    // Runs `body` as User().
    static void Run(const std::function<void()>& body) {
        if (geteuid() != 0) {
            body();
            return;
        }
        InChild([&] {
            if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) {
                ADD_FAILURE() << "cannot drop to user 65534";
                return;
            }
            body();
        });
    }

    // Makes `path` belong to another user than User() (root only).
    static void MakeOthers(const std::filesystem::path& path) { ASSERT_EQ(lchown(path.c_str(), 0, 0), 0); }

private:
    static void GiveAway(const std::filesystem::path& at) {
        std::error_code ec;
        if (lchown(at.c_str(), kNobody, kNobody) != 0) ADD_FAILURE() << "chown " << at;
        if (!std::filesystem::is_directory(std::filesystem::symlink_status(at, ec))) return;
        for (const auto& entry : std::filesystem::directory_iterator(at, ec)) GiveAway(entry.path());
    }
};

}  // namespace eggspin
