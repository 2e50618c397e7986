#pragma once
// A file the program writes for the player (a screenshot, a report, a table of landings).
// A plain file is written beside its place and renamed over it once whole, so a failure
// never leaves half a file; a link is written through to the file it names, never
// replaced; a device or FIFO (/dev/null, /dev/stdout, a pipe) is written in place.
#include <fstream>
#include <string>
#include <string_view>

namespace eggspin {

class OutputFile {
public:
    explicit OutputFile(std::string path);
    ~OutputFile();  // without Commit, nothing is left behind
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Empty while the file can be written; else why not.
    const std::string& Error() const { return error_; }
    std::ostream& Stream() { return out_; }

    // Makes what was written the file's contents; false with Error set when it cannot.
    bool Commit();

    // Open, write and commit in one; empty on success, else why it failed.
    static std::string Write(const std::string& path, std::string_view bytes);

private:
    std::string path_;
    std::string target_;  // where the contents end up (a link's target)
    std::string temp_;    // empty when writing in place
    std::ofstream out_;
    std::string error_;
    bool committed_ = false;
};

}  // namespace eggspin
