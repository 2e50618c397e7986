#include "platform/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <csignal>

extern char** environ;

namespace eggspin {

bool SystemUrlOpener::Open(const std::string& url) {
    // Only web addresses; anything else could make the opener run a local file.
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) return false;
    std::string program = "xdg-open";
    std::string arg = url;
    char* argv[] = {program.data(), arg.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) return false;
    // The browser outlives us; reap the opener without blocking the frame.
    std::signal(SIGCHLD, SIG_IGN);
    return true;
}

}  // namespace eggspin
