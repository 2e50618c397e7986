// The language the game speaks: the player's choice, saved; else the system's.
#include <gtest/gtest.h>

#include <memory>

#include "core/GameTexts.h"
#include "core/MainGameManager.h"
#include "core/ProfileKeys.h"
#include "platform/Services.h"

namespace eggspin {
namespace {

// Case does not matter and the region is ignored, but the language part has to match whole: jav
// starts with ja and still gives English, as does a language the game lacks.
TEST(Language, TheSystemLocaleGivesTheClosestLanguage) {
    const struct {
        const char* locale;
        Language expected;
    } cases[] = {
        {"zh_CN.UTF-8", Language::Chinese}, {"zh-TW", Language::Chinese},  {"ZH", Language::Chinese},
        {"ja_JP.UTF-8", Language::Japanese}, {"ja", Language::Japanese},   {"en_GB.UTF-8", Language::English},
        {"de_DE", Language::English},        {"", Language::English},      {"jav", Language::English},
    };
    for (const auto& c : cases) EXPECT_EQ(LanguageOfLocale(c.locale), c.expected) << c.locale;
    EXPECT_EQ(NextLanguage(Language::English), Language::Chinese);
    EXPECT_EQ(NextLanguage(Language::Japanese), Language::English);
}

// The profiles here are made without a world and share the fixture's store, so a second Loaded()
// reads what the first one saved.
struct SavedLanguage : ::testing::Test {
    MemoryPreferenceStore store;
    MemoryLog log;
    SavedLanguage() {
        Services::Install(&store);
        Services::Install(&log);
    }
    ~SavedLanguage() override {
        // The cast picks the Install overload, as a bare nullptr would fit more than one.
        // Uninstalling keeps later code from reaching these members after they are gone.
        Services::Install(static_cast<IPreferenceStore*>(nullptr));
        Services::Install(static_cast<ILog*>(nullptr));
    }
    std::unique_ptr<MainGameManager> Loaded() {
        auto p = std::make_unique<MainGameManager>();
        // Japanese, because English is also the fallback for unknown locales and would not show
        // where the value came from.
        p->systemLanguage = Language::Japanese;
        p->LoadPlayerInfo();
        return p;
    }
};

TEST_F(SavedLanguage, NoChoiceFollowsTheSystemAndAChoiceIsKept) {
    auto p = Loaded();
    EXPECT_EQ(p->LanguageInUse(), Language::Japanese);
    p->SavePlayerInfo();
    EXPECT_FALSE(store.HasKey(ProfileKeys::Language)) << "no choice made, none saved";

    p->language = Language::Chinese;
    p->reduceMotion = true;
    p->bVibration = 0;
    p->SavePlayerInfo();
    auto again = Loaded();
    EXPECT_EQ(again->LanguageInUse(), Language::Chinese);
    EXPECT_TRUE(again->ReducesMotion());
    EXPECT_EQ(again->bVibration, 0);
}

TEST_F(SavedLanguage, AStoredLanguageTheGameDoesNotSpeakFallsBackToTheSystemsWithALogLine) {
    store.SetString(ProfileKeys::Language, "xx");
    // 7 is no on/off value, so motion stays unreduced, and both refused values have to turn up in
    // the log.
    store.SetInt(ProfileKeys::ReduceMotion, 7);
    auto p = Loaded();
    EXPECT_EQ(p->LanguageInUse(), Language::Japanese);
    EXPECT_FALSE(p->ReducesMotion());
    EXPECT_TRUE(log.Contains("Language=xx"));
    EXPECT_TRUE(log.Contains("ReduceMotion=7"));
}

}  // namespace
}  // namespace eggspin
