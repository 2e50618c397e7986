// The end of a run: the last save is tried again when it fails, and the summary says
// whether anything was saved.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/App.h"
#include "app/GameSession.h"
#include "core/MainGameManager.h"
#include "platform/PreferenceStore.h"
#include "store/StoreTestDir.h"
#include "store/Unprivileged.h"

namespace eggspin {
namespace {

namespace fs = std::filesystem;

// A disk that fails the next few saves and then recovers.
class FlakyStore final : public IPreferenceStore {
public:
    // Counts down by one on each Flush until it reaches 0.
    int failuresLeft = 0;
    MemoryPreferenceStore inner;
    int32_t GetInt(std::string_view key, int32_t d) override { return inner.GetInt(key, d); }
    void SetInt(std::string_view key, int32_t v) override { inner.SetInt(key, v); }
    std::string GetString(std::string_view key, std::string_view d) override { return inner.GetString(key, d); }
    void SetString(std::string_view key, std::string_view v) override { inner.SetString(key, v); }
    bool HasKey(std::string_view key) override { return inner.HasKey(key); }
    bool Flush() override {
        // Set afresh before each inner flush: with failuresLeft at 2, two flushes are told to fail
        // and the third is not.
        inner.FailSaves(failuresLeft > 0 ? "the disk reported an error" : "");
        if (failuresLeft > 0) --failuresLeft;
        return inner.Flush();
    }
    std::string_view SaveProblem() const override { return inner.SaveProblem(); }
};

TEST(SaveAtExit, FailedLastSaveIsTriedAgainBeforeTheProgramEnds) {
    // No failure, a few, and as many as there are retries: in the last case at least one more
    // flush must follow the failed ones for the coins to be saved.
    for (const int failures : {0, 2, GameSession::kQuitSaveRetries}) {
        SCOPED_TRACE(failures);
        FlakyStore store;
        MemoryLog log;
        SessionOptions options;
        options.store = &store;
        options.log = &log;
        // The session is given pointers to the store and log, so they are declared first and
        // outlive it.
        GameSession session(options);
        MainGameManager::Instance()->nPlayerCoin = 4242;
        // Set only after the session is built, so that a flush during set-up cannot use up the
        // failures.
        store.failuresLeft = failures;
        session.OnQuit();
        // Looks at what was flushed, not at what was merely set.
        EXPECT_EQ(store.inner.Flushed().count("PlayerCoin"), 1u);
        EXPECT_EQ(store.inner.Flushed().at("PlayerCoin"), "4242");
        EXPECT_EQ(store.SaveProblem(), "");
    }
}

TEST(SaveAtExit, HeadlessSummarySaysNothingWasSavedWhenTheSaveCannotBeWritten) {
    StoreTestDir dir;
    const fs::path profileDir = dir / "eggspin";
    fs::create_directories(profileDir);
    Unprivileged::Give(dir.path());
    // Taking away write permission comes last, once the folder exists and has been handed over.
    fs::permissions(profileDir, fs::perms::owner_read | fs::perms::owner_exec);
    // Root may write whatever the mode bits say, so the run needs an ordinary user for the folder
    // to be read-only at all.
    Unprivileged::Run([&] {
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const int status = RunApp({"--headless", "--seconds", "0", "--profile-dir", profileDir.string()});
        const std::string out = testing::internal::GetCapturedStdout();
        // Ends the capture; the text itself is not checked.
        testing::internal::GetCapturedStderr();
        // A save that cannot be written does not make the run itself fail.
        EXPECT_EQ(status, 0);
        EXPECT_NE(out.find("nothing saved (the save folder is read-only)"), std::string::npos) << out;
        EXPECT_EQ(out.find("saved to"), std::string::npos) << out;
    });
}

}  // namespace
}  // namespace eggspin
