/*
 * Checks how the profile directory is chosen and how it is created. The table cases hand both
 * environment values straight to DefaultFor, so they leave the real environment alone. The Resolve
 * test does change it, through ScopedEnv, which restores each variable on scope exit. Create
 * reports through its returned text, where an empty string means success.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "StoreTestDir.h"
#include "platform/ProfileDirectory.h"

namespace eggspin {
namespace {

struct DirCase {
    const char* xdgDataHome;
    const char* home;
    const char* expected;
};

class ProfileDirectoryDefaultTest : public ::testing::TestWithParam<DirCase> {};

TEST_P(ProfileDirectoryDefaultTest, FollowsTheDataDirectoryRule) {
    EXPECT_EQ(ProfileDirectory::DefaultFor(GetParam().xdgDataHome, GetParam().home).string(), GetParam().expected);
}

// A relative or empty data directory counts as unset and falls back to home. With "/data" given, a
// null home does no harm; with neither usable, the result is an empty path.
INSTANTIATE_TEST_SUITE_P(Store, ProfileDirectoryDefaultTest,
                         ::testing::Values(DirCase{"/data", "/home/p", "/data/eggspin"},
                                           DirCase{"relative/data", "/home/p", "/home/p/.local/share/eggspin"},
                                           DirCase{"", "/home/p", "/home/p/.local/share/eggspin"},
                                           DirCase{nullptr, "/home/p", "/home/p/.local/share/eggspin"},
                                           DirCase{"/data", nullptr, "/data/eggspin"}, DirCase{nullptr, nullptr, ""},
                                           DirCase{nullptr, "", ""}));

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // Copies the text, because the setenv or unsetenv below may invalidate the pointer getenv
        // returned.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value != nullptr)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Only the pointer is kept, so the name must outlive this object, as a string literal does.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(ProfileDirectory, ExplicitDirectoryWinsOverTheEnvironment) {
    ScopedEnv xdg("XDG_DATA_HOME", "/xdg");
    ScopedEnv home("HOME", "/home/p");
    EXPECT_EQ(ProfileDirectory::Resolve("").string(), "/xdg/eggspin");
    EXPECT_EQ(ProfileDirectory::Resolve("saves/mine").string(), "saves/mine");
    // Stacks on top of xdg: destructors run in reverse order, so this one puts "/xdg" back before
    // xdg restores the original value.
    ScopedEnv noXdg("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(ProfileDirectory::Resolve("").string(), "/home/p/.local/share/eggspin");
}

TEST(ProfileDirectory, CreateKeepsExistingLevelsAndRefusesAFileInTheWay) {
    StoreTestDir dir;
    std::filesystem::permissions(dir.path(), std::filesystem::perms(0755));
    const auto target = dir.path() / "a" / "b";
    EXPECT_EQ(ProfileDirectory::Create(target), "");
    EXPECT_EQ(ProfileDirectory::Create(target), "") << "an existing directory is fine";
    struct stat info {};
    stat(dir.path().c_str(), &info);
    EXPECT_EQ(info.st_mode & 07777, 0755u) << "a level that was there is not the game's to change";

    StoreTestDir::Write(dir / "plain", "x");
    // A plain file blocks creation both as a parent level and as the target itself.
    EXPECT_NE(ProfileDirectory::Create(dir.path() / "plain" / "eggspin"), "");
    EXPECT_NE(ProfileDirectory::Create(dir / "plain"), "");
}

}  // namespace
}  // namespace eggspin
