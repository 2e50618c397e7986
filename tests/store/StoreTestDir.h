/*
 * Creates a uniquely named directory under the system temp path that lasts as long as the object.
 * Tests reach files in it through operator/, Write and Read, and the destructor restores owner
 * access down the tree before deleting it.
 */
#pragma once
// A fresh directory per test, removed afterwards even when a test took its permissions away.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace eggspin {

class StoreTestDir {
public:
    StoreTestDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "eggspin-store-XXXXXX").string();
        // mkdtemp replaces the X's in the buffer itself, so path_ is taken from pattern after the
        // call.
        if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
        path_ = pattern;
    }
    ~StoreTestDir() {
        std::error_code ec;
        GiveBackAccess(path_);
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::filesystem::remove_all(path_, ec);
    }
    StoreTestDir(const StoreTestDir&) = delete;
    StoreTestDir& operator=(const StoreTestDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

    static std::string Read(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void Write(const std::filesystem::path& file, const std::string& bytes) {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << bytes;
    }

private:
    static void GiveBackAccess(const std::filesystem::path& at) {
        std::error_code ec;
        // Access comes back before the listing, because a directory without read and search
        // permission cannot be walked. symlink_status keeps the recursion out of directories
        // behind links.
        std::filesystem::permissions(at, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
        if (!std::filesystem::is_directory(std::filesystem::symlink_status(at, ec))) return;
        for (const auto& entry : std::filesystem::directory_iterator(at, ec)) GiveBackAccess(entry.path());
    }

    std::filesystem::path path_;
};

inline bool RunningAsRoot() { return geteuid() == 0; }

}  // namespace eggspin
