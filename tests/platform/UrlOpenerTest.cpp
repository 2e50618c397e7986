/*
 * Runs SystemUrlOpener against a fake xdg-open and checks both ways a failure can show: at once as
 * a false result from Open, or afterwards through FailedLater when the script exits with a nonzero
 * status. Each case swaps PATH for its own run and polls the opener as a game loop would.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/UrlOpener.h"

namespace eggspin {
namespace {

namespace fs = std::filesystem;

// A stand-in xdg-open on PATH that does what the script says.
class FakeOpener {
public:
    explicit FakeOpener(const char* script) {
        // mkdtemp writes the real name over the X's, so this has to be a writable array.
        char pattern[] = "/tmp/eggspin-opener-XXXXXX";
        dir_ = mkdtemp(pattern);
        if (script) {
            const fs::path file = dir_ / "xdg-open";
            std::ofstream(file) << "#!/bin/sh\n" << script << "\n";
            chmod(file.c_str(), 0755);
        }
        const char* path = std::getenv("PATH");
        oldPath_ = path ? path : "";
        // PATH is replaced, not extended, so an installed xdg-open cannot be found; the scripts
        // therefore call /bin/sleep by its full path.
        setenv("PATH", dir_.c_str(), 1);
    }
    ~FakeOpener() {
        setenv("PATH", oldPath_.c_str(), 1);
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

private:
    fs::path dir_;
    std::string oldPath_;
};

// Whether the opener reported a failure within `wait`, polled as a frame would.
bool FailsWithin(SystemUrlOpener& opener, std::chrono::milliseconds wait) {
    for (const auto until = std::chrono::steady_clock::now() + wait; std::chrono::steady_clock::now() < until;) {
        if (opener.FailedLater()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // A case that must not fail spends the whole wait before getting here.
    return false;
}

TEST(SystemUrlOpener, TellsWhenTheAddressReachedNoBrowser) {
    struct Case {
        const char* name;
        const char* script;  // nullptr: no opener installed at all
        const char* url;
        bool taken, failsLater;
    };
    const Case cases[] = {
        {"no opener", nullptr, "https://example.org/help", false, false},
        {"not a web address", "exit 0", "file:///etc/passwd", false, false},
        {"opener finds no browser", "exit 3", "https://example.org/help", true, true},
        {"browser fails to start", "/bin/sleep 0.4; exit 4", "https://example.org/help", true, true},
        {"opener hands it on", "exit 0", "https://example.org/help", true, false},
        {"browser runs, then is closed", "exec /bin/sleep 0.4", "https://example.org/help", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the opener, so the fake PATH is in place for Open and outlives the
        // opener.
        FakeOpener fake(c.script);
        SystemUrlOpener opener;
        EXPECT_EQ(opener.Open(c.url), c.taken);
        if (c.taken) {
            EXPECT_EQ(FailsWithin(opener, std::chrono::milliseconds(1500)), c.failsLater);
        }
        EXPECT_FALSE(opener.FailedLater()) << "told once";
    }
}

}  // namespace
}  // namespace eggspin
