#include "platform/UrlOpener.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#else
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

extern char** environ;
#endif

namespace eggspin {

#ifdef __EMSCRIPTEN__
namespace {
// A new tab, with no way back into this page for what it loads.
// clang-format off
EM_JS(int, eggspin_open_tab, (const char* url), {
    window.open(UTF8ToString(url), '_blank', 'noopener');
    return 1;
});
// clang-format on
}  // namespace
#endif

bool SystemUrlOpener::Open(const std::string& url) {
    // Only web addresses; anything else could make the opener run a local file.
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) return false;
#ifdef __EMSCRIPTEN__
    return eggspin_open_tab(url.c_str()) != 0;
#else
    std::string program = "xdg-open";
    std::string arg = url;
    char* argv[] = {program.data(), arg.data(), nullptr};
    // What the opener and the browser print is theirs, not the game's log.
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, "xdg-open", &quiet, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0) return false;
    running_.push_back({pid, std::chrono::steady_clock::now()});
    return true;
#endif
}

bool SystemUrlOpener::FailedLater() {
#ifdef __EMSCRIPTEN__
    return false;
#else
    // A failure within this time is the opener finding no browser; an end after it is the
    // browser it started being closed, whatever its status.
    constexpr auto kSettles = std::chrono::seconds(10);
    const auto now = std::chrono::steady_clock::now();
    bool failed = false;
    std::erase_if(running_, [&](const Running& r) {
        int status = 0;
        const pid_t ended = waitpid(r.pid, &status, WNOHANG);
        if (ended == 0) return false;
        if (ended == r.pid && now - r.started < kSettles && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
            failed = true;
        return true;
    });
    return failed;
#endif
}

// Openers still running outlive the game; the ones that have ended are collected.
SystemUrlOpener::~SystemUrlOpener() { FailedLater(); }

}  // namespace eggspin
