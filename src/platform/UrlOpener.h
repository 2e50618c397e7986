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

// Starts xdg-open with the address as one argument (no shell involved).
class SystemUrlOpener final : public IUrlOpener {
public:
    bool Open(const std::string& url) override;
};

class RecordingUrlOpener final : public IUrlOpener {
public:
    bool Open(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
    std::vector<std::string> opened;
};

}  // namespace eggspin
