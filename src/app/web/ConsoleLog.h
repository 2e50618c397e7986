#pragma once
// Log lines to the page's console, at its own levels.
#include "platform/Log.h"

namespace eggspin {

class ConsoleLog final : public ILog {
public:
    void Write(LogLevel level, std::string_view line) override;
};

}  // namespace eggspin
