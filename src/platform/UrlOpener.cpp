#include "platform/UrlOpener.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#else
#include <spawn.h>
#include <sys/wait.h>

#include <csignal>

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
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) return false;
    // The browser outlives us; reap the opener without blocking the frame.
    std::signal(SIGCHLD, SIG_IGN);
    return true;
#endif
}

}  // namespace eggspin
