// Every text the game shows comes from the language tables: each one a player
// can meet is an English key, every key is in every table, and every text fits
// the box it is drawn in, in each language.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/draw/StbTextRasteriser.h"
#include "chance/diamond/DiamonGameUIManager.h"
#include "chance/diamond/DiamondDoor.h"
#include "chance/eggchance/EggChanceUIManager.h"
#include "chance/jackpot/JackPotUIManager.h"
#include "core/GameTexts.h"
#include "core/ProfileKeys.h"
#include "platform/Label.h"
#include "platform/SaveCarrier.h"
#include "platform/TextTable.h"
#include "support/TestWorld.h"
#include "table/NormalGameManager.h"

namespace eggspin {
namespace {

using G = GeneralGameUIManager;
using test::TestWorld;

const char* kFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

// A text as a label shows it, with the box it must fit.
struct Seen {
    std::string text;  // as it was shown, numbers and all
    float width = 0, height = 0;
    int fontSize = 0;
    bool bold = false;
    std::string where;
};

struct Sightings {
    // By key; the tightest box each key was seen in.
    std::map<std::string, std::vector<Seen>> byKey;

    void Look(World& world, bool activeOnly) {
        std::vector<Label*> labels;
        world.FindComponents(labels);
        for (const Label* l : labels) {
            if (activeOnly && !l->gameObject().activeInHierarchy()) continue;
            if (!TextTable::HasWords(l->text)) continue;
            auto& seen = byKey[TextTable::KeyOf(l->text)];
            const Seen s{l->text, l->width, l->height, l->fontSize, l->bold, l->gameObject().name};
            bool known = false;
            for (const Seen& o : seen)
                known |= o.width == s.width && o.height == s.height && o.fontSize == s.fontSize && o.bold == s.bold;
            if (!known) seen.push_back(s);
        }
    }
    // Runs the world, looking at what is shown a few times a second.
    void Watch(TestWorld& t, double seconds) {
        for (double at = 0; at < seconds; at += 0.1) {
            t.Run(0.1);
            Look(t.world(), true);
        }
    }
};

void PlayRound(TestWorld& t, Sightings& s, int32_t extra) {
    TestWorld::SetStakes(50, 50, 50, 50);
    t.controller().onClickStartBtn();
    for (int i = 0; i < 2000 && CurrentRound().nCurrentBallIndex < 8; ++i) s.Watch(t, 0.1);
    CurrentRound().nSugorokuBetResult += extra;
    s.Watch(t, 8);
}

// A page's file picker that hands over a file that is no save.
class WrongFileCarrier final : public ISaveCarrier {
public:
    void Offer(std::string_view, std::string_view) override {}
    void Ask(std::function<void(std::string)> take) override { take("not a save"); }
    void Restart() override {}
};

// What a player meets in a few hours of play, looked at as it is shown.
const Sightings& Everything() {
    static const Sightings all = [] {
        Sightings s;
        {
            // The first-round guide, a round with a big win, the windows around the table.
            TestWorld t(7, [](MemoryPreferenceStore& store) { store.SetInt(ProfileKeys::GuideShown, 0); });
            t.Frame();
            s.Look(t.world(), false);
            s.Watch(t, 2);
            t.selector().goSugoroku();
            s.Watch(t, 1);
            PlayRound(t, s, 4000);
            t.controller().onEndGame();
            s.Watch(t, 2);
            t.controller().onClickMenuBtn();
            s.Watch(t, 0.5);
            // As an opener that finds no browser: the address comes up in its notice a frame later.
            t.browser().failsLater = true;
            t.controller().onClickMenuSupport();
            s.Watch(t, 0.5);
            t.controller().onClickMenuBugReport();
            s.Watch(t, 0.5);
            t.controller().onClickMenuOKBtn();
            t.selector().onClickRuleWindow();
            s.Watch(t, 0.5);
            for (int32_t kind : {Global::AD_COIN, Global::AD_GAME_END, Global::AD_COIN_ANUYTIME}) {
                t.controller().advert_state = kind;
                t.controller().showAdvertiseWindow();
                s.Watch(t, 0.5);
                t.controller().closeAdvertiseWindow();
            }
            t.store().FailSaves("disk full");
            t.profile().SavePlayerInfo();
            s.Watch(t, 0.5);
            t.store().FailSaves("");
            // Broke: the way to FREE and the video.
            t.profile().nPlayerCoin = 0;
            t.profile().nPlayerDiamond = 0;
            t.controller().init();
            s.Watch(t, 2);
        }
        {
            // The page's menu with the save's row, and a file refused.
            WrongFileCarrier carrier;
            TestWorld t(13, {}, &carrier);
            t.Frame();
            t.controller().onClickMenuBtn();
            s.Watch(t, 0.5);
            t.Tap("MenuWindow/ImportSaveBtn");
            s.Watch(t, 0.5);
        }
        {
            TestWorld t(8);
            t.Frame();
            t.controller().initBingoChanceGame();
            s.Watch(t, 90);
        }
        {
            TestWorld t(9);
            t.Frame();
            t.profile().nPlayerGetEggs = {0, 3, 5, 8, 13, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
            s.Watch(t, 4);
            if (auto* e = t.session().EggChanceTable()) {
                for (int i : {2, 11, 23}) e->onClickItem(e->NumberSet[i]);
                e->onClickStartBtn();
            }
            s.Watch(t, 60);
        }
        {
            TestWorld t(10);
            t.Frame();
            t.controller().initJackPotGame(true);
            s.Watch(t, 60);
        }
        {
            TestWorld t(11);
            t.Frame();
            t.controller().initLevelUpGame();
            s.Watch(t, 40);
        }
        {
            TestWorld t(12);
            t.Frame();
            t.controller().diamondDoor->onDiamondGameBtn();
            s.Watch(t, 1);
            if (auto* d = t.session().DiamondTable()) d->initPlay();
            s.Watch(t, 30);
        }
        return s;
    }();
    return all;
}

TEST(GameTexts, EveryKeyIsInEveryTableAndNoTableHoldsMore) {
    const TextTable& english = TextsOf(Language::English);
    for (Language l : {Language::Chinese, Language::Japanese}) {
        const TextTable& table = TextsOf(l);
        for (const TextTable::Entry& e : english.Entries())
            EXPECT_TRUE(table.Has(e.key)) << table.Code() << " lacks \"" << e.key << "\"";
        for (const TextTable::Entry& e : table.Entries()) {
            EXPECT_TRUE(english.Has(e.key)) << table.Code() << " has a stray \"" << e.key << "\"";
            // A number the English text carries is carried by each translation.
            EXPECT_EQ(std::count(e.key.begin(), e.key.end(), '#'), std::count(e.text.begin(), e.text.end(), '#'))
                << table.Code() << " \"" << e.key << "\"";
        }
    }
    for (const TextTable::Entry& e : english.Entries()) {
        EXPECT_EQ(e.key, e.text) << "English is the game's own text";
        EXPECT_EQ(e.key.find("\xE7\x90\x83"), std::string_view::npos) << "English says balls: " << e.key;
    }
}

// As a C++ literal would spell it, to be pasted into a table.
std::string Spelled(std::string_view text) {
    std::string out;
    for (const char c : text) out += c == '\n' ? std::string("\\n") : c == '"' ? std::string("\\\"") : std::string(1, c);
    return out;
}

// The page's font keeps only the glyphs tools/web/font_text.py finds spelt in the sources: every
// glyph of every table (and of the languages' names) must be among them.
TEST(GameTexts, ThePagesFontKeepsEveryGlyphTheTablesUse) {
    const std::string root = EGGSPIN_SOURCE_DIR;
    FILE* out = popen(("python3 " + root + "/tools/web/font_text.py " + root + "/src").c_str(), "r");
    ASSERT_NE(out, nullptr);
    std::string kept;
    for (int c; (c = std::fgetc(out)) != EOF;) kept += static_cast<char>(c);
    ASSERT_EQ(pclose(out), 0);
    std::string missing;
    for (Language l : kLanguages) {
        std::vector<std::string_view> texts{TextsOf(l).Name()};
        for (const TextTable::Entry& e : TextsOf(l).Entries()) texts.push_back(e.text);
        for (std::string_view text : texts)
            for (size_t i = 0; i < text.size();) {
                // One UTF-8 character at a time.
                const auto lead = static_cast<unsigned char>(text[i]);
                const size_t n = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
                const std::string glyph(text.substr(i, n));
                if (kept.find(glyph) == std::string::npos) missing += " " + glyph;
                i += n;
            }
    }
    EXPECT_TRUE(missing.empty()) << "not in the page's font:" << missing;
}

TEST(GameTexts, EveryTextAPlayerMeetsIsAKey) {
    const TextTable& english = TextsOf(Language::English);
    std::string missing;
    for (const auto& [key, seen] : Everything().byKey)
        if (!english.Knows(seen.front().text) && !IsUntranslatedName(key) && key.find("://") == std::string::npos) missing += "\n  \"" + Spelled(key) + "\" (" + seen.front().where + ")";
    EXPECT_TRUE(missing.empty()) << "shown but in no table:" << missing;
}

TEST(GameTexts, EachTextFitsItsBoxInEveryLanguage) {
    StbTextRasteriser font(kFont);
    ASSERT_TRUE(font.Ready()) << font.Error();
    std::string overflow;
    for (Language l : {Language::English, Language::Chinese, Language::Japanese}) {
        const TextTable& table = TextsOf(l);
        for (const auto& [key, seen] : Everything().byKey) {
            for (const Seen& box : seen) {
                std::string scratch;
                const std::string_view text = table.Translate(box.text, scratch);
                ArgbImage image;
                ASSERT_TRUE(font.Render(text, box.fontSize, box.bold, 0, TextAlign::Center, image));
                // A hair over is not an overflow: a glyph's side bearings sit inside the box.
                if (image.width > box.width + 4 || image.height > box.height * 1.25f + 4)
                    overflow += "\n  " + std::string(table.Code()) + " \"" + std::string(text) + "\" is " +
                                std::to_string(image.width) + "x" + std::to_string(image.height) + " in " +
                                std::to_string(int(box.width)) + "x" + std::to_string(int(box.height)) + " (" +
                                box.where + ")";
            }
        }
    }
    EXPECT_TRUE(overflow.empty()) << "texts wider than their box:" << overflow;
}

}  // namespace
}  // namespace eggspin
