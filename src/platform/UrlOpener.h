#pragma once
// Opens a web address in the system browser.
#include <string>
#include <vector>

namespace eggspin {

class IUrlOpener {
public:
    virtual ~IUrlOpener() = default;
    virtual bool Open(const std::string& url) = 0;
};

// Starts xdg-open with the address as one argument (no shell involved). False when
// there is no opener, or it ends at once with a failure (no browser to hand it to).
class SystemUrlOpener final : public IUrlOpener {
public:
    ~SystemUrlOpener() override;
    bool Open(const std::string& url) override;

private:
    void ReapFinished();
    std::vector<int> running_;  // openers still running after Open returned
};

class RecordingUrlOpener final : public IUrlOpener {
public:
    bool Open(const std::string& url) override {
        opened.push_back(url);
        return browserAvailable;
    }
    std::vector<std::string> opened;
    bool browserAvailable = true;  // false: every address fails to open, as with no browser
};

}  // namespace eggspin
