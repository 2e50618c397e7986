#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/UrlOpener.h"

namespace eggspin {
namespace {

namespace fs = std::filesystem;

// A stand-in xdg-open on PATH that does what the script says.
class FakeOpener {
public:
    explicit FakeOpener(const char* script) {
        char pattern[] = "/tmp/eggspin-opener-XXXXXX";
        dir_ = mkdtemp(pattern);
        if (script) {
            const fs::path file = dir_ / "xdg-open";
            std::ofstream(file) << "#!/bin/sh\n" << script << "\n";
            chmod(file.c_str(), 0755);
        }
        const char* path = std::getenv("PATH");
        oldPath_ = path ? path : "";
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

TEST(SystemUrlOpener, TellsWhetherTheAddressReachedABrowser) {
    struct Case {
        const char* name;
        const char* script;  // nullptr: no opener installed at all
        const char* url;
        bool opened;
    };
    const Case cases[] = {
        {"no opener", nullptr, "https://example.org/help", false},
        {"opener finds no browser", "exit 3", "https://example.org/help", false},
        {"opener hands it on", "exit 0", "https://example.org/help", true},
        {"opener still busy with it", "exec /bin/sleep 0.6", "https://example.org/help", true},
        {"not a web address", "exit 0", "file:///etc/passwd", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeOpener fake(c.script);
        SystemUrlOpener opener;
        EXPECT_EQ(opener.Open(c.url), c.opened);
    }
}

}  // namespace
}  // namespace eggspin
