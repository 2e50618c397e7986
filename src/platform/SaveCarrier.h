#pragma once
// How the player carries the save to another device where the platform can hand over a
// file and take one (the page's download and file picker). The desktop has none: its
// command line does it (--export-save, --import-save).
#include <functional>
#include <string>
#include <string_view>

namespace eggspin {

class ISaveCarrier {
public:
    virtual ~ISaveCarrier() = default;
    // Gives the player the text as a file of that name.
    virtual void Offer(std::string_view fileName, std::string_view text) = 0;
    // Asks the player for a file; `take` gets its text on the main thread, or is never called
    // when the player picks none.
    virtual void Ask(std::function<void(std::string)> take) = 0;
    // The save was replaced: the game starts again on it once it is stored.
    virtual void Restart() = 0;
};

}  // namespace eggspin
