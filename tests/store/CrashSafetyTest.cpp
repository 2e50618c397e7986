// Kills a process that saves whole profiles in a loop, at random moments, and checks that
// every save on disk is one whole profile and that saves never go back in time.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "StoreTestDir.h"
#include "helpers/ProfileKeyList.h"
#include "platform/Log.h"
#include "platform/sqlite/ProfileStoreFactory.h"
#include "platform/sqlite/SqlitePreferenceStore.h"

extern char** environ;

namespace eggspin {
namespace {

using Clock = std::chrono::steady_clock;

// The save loop child with its stdout on a pipe.
class SaveLoop {
public:
    SaveLoop(const std::string& program, const std::string& dir) {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) return;
        readEnd_ = fds[0];
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        const char* argv[] = {program.c_str(), dir.c_str(), nullptr};
        if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, const_cast<char**>(argv), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
    }
    ~SaveLoop() {
        Kill();
        if (readEnd_ >= 0) close(readEnd_);
    }
    SaveLoop(const SaveLoop&) = delete;
    SaveLoop& operator=(const SaveLoop&) = delete;

    bool Started() const { return pid_ > 0 && readEnd_ >= 0; }

    // Reads until the child says it has opened the store.
    bool WaitReady(std::chrono::milliseconds timeout) {
        return WaitUntil([this] { return output_.find("ready\n") != std::string::npos; }, timeout);
    }

    // Reads until the child reports its first flushed save, so a kill after it lands inside the loop
    // however slowly a loaded machine runs the child.
    bool WaitFirstFlush(std::chrono::milliseconds timeout) {
        return WaitUntil([this] { return LastFlushed() >= 0; }, timeout);
    }

    // SIGKILL, then everything it printed. Returns the exit status as waitpid gives it.
    int Kill() {
        if (pid_ <= 0) return status_;
        kill(pid_, SIGKILL);
        waitpid(pid_, &status_, 0);
        pid_ = -1;
        while (ReadSome()) {
        }
        return status_;
    }

    // The last generation the child reported as flushed, or -1.
    long LastFlushed() const {
        long last = -1;
        size_t start = output_.find("ready\n");
        if (start == std::string::npos) return last;
        start += 6;
        for (size_t end; (end = output_.find('\n', start)) != std::string::npos; start = end + 1)
            last = std::stol(output_.substr(start, end - start));
        return last;
    }

private:
    template <class Done>
    bool WaitUntil(Done done, std::chrono::milliseconds timeout) {
        const auto deadline = Clock::now() + timeout;
        while (!done()) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            pollfd p{readEnd_, POLLIN, 0};
            if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0) return false;
            if (!ReadSome()) return false;
        }
        return true;
    }

    bool ReadSome() {
        char buffer[4096];
        const ssize_t n = read(readEnd_, buffer, sizeof buffer);
        if (n <= 0) return false;
        output_.append(buffer, static_cast<size_t>(n));
        return true;
    }

    pid_t pid_ = -1;
    int readEnd_ = -1;
    int status_ = 0;
    std::string output_;
};

TEST(CrashSafety, KilledSaveLoopLeavesOneWholeProfile) {
    const std::string program = EGGSPIN_BINARY_DIR "/tests/save_loop";
    ASSERT_EQ(access(program.c_str(), X_OK), 0) << program << " is not built";
    StoreTestDir dir;
    const auto keys = ProfileKeyList();

    constexpr int kTrials = 300;
    const auto budget = std::chrono::seconds(40);  // keeps a slow machine well under a minute
    const auto began = Clock::now();
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);

    long previous = 0;
    int trials = 0;
    int killedMidLoop = 0;
    // Past the budget a slow machine goes on only until it has its fewest trials.
    constexpr int kFewest = 100;
    for (; trials < kTrials && (Clock::now() - began < budget || trials < kFewest); ++trials) {
        SCOPED_TRACE("trial " + std::to_string(trials));
        SaveLoop child(program, dir.path().string());
        ASSERT_TRUE(child.Started());
        // Mostly kill during the save loop; now and then during start-up and recovery.
        if (rng() % 8 == 0) {
            std::this_thread::sleep_for(std::chrono::microseconds(rng() % 4000));
        } else {
            ASSERT_TRUE(child.WaitFirstFlush(std::chrono::seconds(10))) << "the save loop did not save";
            std::this_thread::sleep_for(std::chrono::microseconds(rng() % 6000));
        }
        const int status = child.Kill();
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the save loop stopped by itself, exit status " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
        const long acknowledged = child.LastFlushed();
        if (acknowledged >= 0) ++killedMidLoop;

        MemoryLog log;
        auto store = OpenProfileStore(dir.path(), log);
        ASSERT_NE(dynamic_cast<SqlitePreferenceStore*>(store.get()), nullptr);
        ASSERT_TRUE(log.Entries().empty()) << log.Entries().front().text;
        const long generation = store->GetInt(keys.front(), 0);
        for (const auto& key : keys) ASSERT_EQ(store->GetInt(key, 0), generation) << key;

        ASSERT_GE(generation, previous) << "a save went back in time";
        if (acknowledged >= 0) {
            // A flush that returned is on disk; at most the one in progress went further.
            ASSERT_GE(generation, acknowledged);
            ASSERT_LE(generation, acknowledged + 1);
        } else {
            ASSERT_LE(generation, previous + 1);
        }
        previous = generation;
    }
    EXPECT_GE(trials, kFewest) << "too few trials ran";
    EXPECT_GT(killedMidLoop, trials / 2);
    EXPECT_GE(previous, killedMidLoop) << "every kill inside the loop follows at least one save";
}

}  // namespace
}  // namespace eggspin
