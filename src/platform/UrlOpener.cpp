#include "platform/UrlOpener.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#else
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>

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
    ReapFinished();
    std::string program = "xdg-open";
    std::string arg = url;
    char* argv[] = {program.data(), arg.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) return false;
    // An opener that finds no browser says so at once with its exit status; one that
    // is still running after a moment has handed the address on (or is showing it).
    constexpr auto kWait = std::chrono::milliseconds(300);
    const auto until = std::chrono::steady_clock::now() + kWait;
    while (std::chrono::steady_clock::now() < until) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    running_.push_back(pid);
    return true;
#endif
}

SystemUrlOpener::~SystemUrlOpener() { ReapFinished(); }

void SystemUrlOpener::ReapFinished() {
#ifndef __EMSCRIPTEN__
    // Openers outlive the click; collect the ones that have ended so none is left a zombie.
    std::erase_if(running_, [](pid_t pid) {
        int status = 0;
        return waitpid(pid, &status, WNOHANG) != 0;
    });
#endif
}

}  // namespace eggspin
