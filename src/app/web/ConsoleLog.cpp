/*
 * Passes each log line to a small JavaScript function that picks the console method from a number.
 */
#include "app/web/ConsoleLog.h"

#include <emscripten/emscripten.h>

namespace {

// clang-format off
EM_JS(void, eggspin_console, (int level, const char* line, int length), {
    const text = UTF8ToString(line, length);
    if (level == 2)
        console.error(text);
    else if (level == 1)
        console.warn(text);
    else
        console.log(text);
});
// clang-format on

}  // namespace

namespace eggspin {

void ConsoleLog::Write(LogLevel level, std::string_view line) {
    // Any level but Error or Warning becomes 0, console.log. The length goes along because a
    // string_view need not end in a null.
    eggspin_console(level == LogLevel::Error     ? 2
                    : level == LogLevel::Warning ? 1
                                                 : 0,
                    line.data(), static_cast<int>(line.size()));
}

}  // namespace eggspin
