#pragma once
// The page carries the save as a file: a download, the browser's file picker, and a
// reload once an imported save is on disk.
#include <functional>
#include <string>

#include "platform/SaveCarrier.h"

namespace eggspin {

class WebSaveCarrier final : public ISaveCarrier {
public:
    WebSaveCarrier();
    ~WebSaveCarrier() override;
    WebSaveCarrier(const WebSaveCarrier&) = delete;
    WebSaveCarrier& operator=(const WebSaveCarrier&) = delete;

    void Offer(std::string_view fileName, std::string_view text) override;
    void Ask(std::function<void(std::string)> take) override;
    void Restart() override;

    // From the page: the text of the file the player picked.
    void Picked(std::string text);

private:
    std::function<void(std::string)> take_;
};

}  // namespace eggspin
