#pragma once
// Opens a web address in the system browser.
#include <chrono>
#include <string>
#include <utility>
#include <vector>

namespace eggspin {

class IUrlOpener {
public:
    virtual ~IUrlOpener() = default;
    // False when the address cannot be handed on at all.
    virtual bool Open(const std::string& url) = 0;
    // True once when an address handed on a moment ago reached no browser after all.
    virtual bool FailedLater() { return false; }
};

// Starts xdg-open with the address as one argument (no shell involved), without waiting
// for it: an opener that finds no browser ends with a failure soon after, told by FailedLater.
class SystemUrlOpener final : public IUrlOpener {
public:
    ~SystemUrlOpener() override;
    bool Open(const std::string& url) override;
    bool FailedLater() override;

private:
    struct Running {
        int pid;
        std::chrono::steady_clock::time_point started;
    };
    std::vector<Running> running_;  // openers not yet collected
};

class RecordingUrlOpener final : public IUrlOpener {
public:
    bool Open(const std::string& url) override {
        opened.push_back(url);
        failurePending_ = browserAvailable && failsLater;
        return browserAvailable;
    }
    bool FailedLater() override { return std::exchange(failurePending_, false); }
    std::vector<std::string> opened;
    bool browserAvailable = true;  // false: every address fails to open, as with no opener
    bool failsLater = false;       // true: each address is taken, then reaches no browser

private:
    bool failurePending_ = false;
};

}  // namespace eggspin
