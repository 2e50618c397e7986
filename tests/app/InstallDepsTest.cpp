// The install script on a machine that is installing something else: it waits for apt's
// lock, saying so, instead of failing at once. apt runs on a private state folder here,
// so the machine's own apt is never held up.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "RunProgram.h"

namespace eggspin {
namespace {

namespace fs = std::filesystem;

TEST(InstallDeps, WaitsForAnotherInstallsLockAndSaysSo) {
    if (access("/usr/bin/apt-get", X_OK) != 0) GTEST_SKIP() << "no apt-get on this machine";
    std::string pattern = (fs::temp_directory_path() / "eggspin-apt-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path root = pattern;
    for (const char* dir : {"dpkg", "lists/partial", "cache/archives/partial", "sources"})
        fs::create_directories(root / dir);
    { std::ofstream(root / "dpkg" / "status"); }

    // Another install holds the package lists' lock, as `apt-get update` takes it.
    const int lock = open((root / "lists" / "lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0640);
    ASSERT_GE(lock, 0);
    struct flock whole {};
    whole.l_type = F_WRLCK;
    ASSERT_EQ(fcntl(lock, F_SETLK, &whole), 0);
    std::thread otherInstallEnds([lock] {
        std::this_thread::sleep_for(std::chrono::seconds(2));
        close(lock);
    });

    const std::string script = std::string(EGGSPIN_SOURCE_DIR) + "/scripts/install-deps.sh";
    const std::string r = root.string();
    const std::string run = "source <(sed -n '/^APT_LOCK_WAIT=/,/^}/p' '" + script +
                            "'); "
                            "apt-get() { command apt-get -o Dir::State::status=" +
                            r + "/dpkg/status -o Dir::State::Lists=" + r + "/lists -o Dir::Cache=" + r +
                            "/cache -o Dir::Etc::sourcelist=/dev/null -o Dir::Etc::sourceparts=" + r +
                            "/sources \"$@\"; }; apt_get update -qq";
    const auto result =
        test::RunProgram({"/bin/bash", "-c", run}, {"PATH=/usr/sbin:/usr/bin:/sbin:/bin", "EGGSPIN_APT_LOCK_WAIT=60"},
                         std::chrono::seconds(90));
    otherInstallEnds.join();
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
    EXPECT_NE(result.out.find("apt is busy with another install"), std::string::npos) << result.out << result.err;
    std::error_code ec;
    fs::remove_all(root, ec);
}

}  // namespace
}  // namespace eggspin
