// The file a player carries between devices: what it holds, and every way a file is refused.
#include <gtest/gtest.h>

#include <string>

#include "core/MainGameManager.h"
#include "core/ProfileKeys.h"
#include "support/TestWorld.h"
#include "table/GeneralGameUIManager.h"
#include "table/SaveFile.h"
#include "table/SaveTransfer.h"

namespace eggspin {
namespace {

// Changes the first match only. The check matters: a text that is no longer in the file would
// otherwise leave a good save under a case meant to be bad. After a miss, replace throws
// out_of_range, so the test cannot go on with it.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
}

class SaveFileTest : public ::testing::Test {
protected:
    // The values differ from each other, so that a mix-up of two keys shows. LevelUpStage goes
    // into the store and not the profile, because Write gathers the file from both. The last
    // argument comes back as SystemTime.
    void SetUp() override {
        profile.nPlayerLevel = 4;
        profile.nPlayerCoin = 123456789;  // written as a save would: capped
        profile.nPlayerDiamond = 77;
        profile.nPlayerGetEggs.fill(-1);
        profile.nPlayerGetEggs[0] = 3;
        profile.nPlayerGetEggs[6] = 13;
        profile.nTotalBet = 250;
        profile.bSound = 0;
        profile.nBingoTime = 60;
        store.SetInt(ProfileKeys::LevelUpStage, 2);
        good = SaveFile::Write(profile, store, 1'800'000'000);
    }
    MainGameManager profile;
    MemoryPreferenceStore store;
    std::string good;
};

TEST_F(SaveFileTest, AWrittenFileReadsBackAsTheProfileItWasWrittenFrom) {
    const SaveFile::Reading r = SaveFile::Read(good);
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.values.at("PlayerLevel"), "4");
    EXPECT_EQ(r.values.at("PlayerCoin"), "99999999");
    EXPECT_EQ(r.values.at("PlayerGetEggs0"), "3");
    EXPECT_EQ(r.values.at("PlayerGetEggs6"), "13");
    EXPECT_EQ(r.values.at("SystemTime"), "1800000000");
    EXPECT_EQ(r.values.at("LevelUpStage"), "2");
    // Never set above: a key without a value is written with a default and not left out, since
    // Read refuses a file that lacks one.
    EXPECT_EQ(r.values.at("GuideShown"), "0");

    MemoryPreferenceStore other;
    other.SetInt(ProfileKeys::AdvertiseCoinAnyTimeCount, 3);  // the device's own, left as it is
    // Apply writes the file's keys and flushes them, without clearing the store first.
    ASSERT_TRUE(SaveFile::Apply(r.values, other));
    EXPECT_EQ(other.Flushed().at("PlayerCoin"), "99999999");
    EXPECT_EQ(other.Flushed().at("Sound"), "0");
    EXPECT_EQ(other.Flushed().at("AdvertiseCoinAnyTimeCount"), "3");
    // Carried through an editor that writes CR LF and drops the last line end.
    EXPECT_EQ(SaveFile::Read(Replace(Replace(good, "\nPlayerLevel", "\r\nPlayerLevel"), "PlayerGetEggs19=-1\n",
                                     "PlayerGetEggs19=-1"))
                  .error,
              "");
}

TEST_F(SaveFileTest, AnyFileThatIsNotAWholeGoodSaveIsRefusedWithItsReason) {
    const struct {
        std::string text, why;
    } cases[] = {
        {"", "not an Eggspin save"},
        {"eggspin-profile 1\nPlayerCoin=5\n", "not an Eggspin save"},
        {good + std::string(SaveFile::kMaxBytes, ' '), "too big"},
        {good + "Cheat=1\n", "line 31 is not part of an Eggspin save"},
        {good + "PlayerCoin=5\n", "PlayerCoin is given twice"},
        {Replace(good, "Sound=0\n", ""), "Sound is missing"},
        {Replace(good, "PlayerCoin=99999999", "PlayerCoin=100000000"),
         "PlayerCoin is 100000000, not a number from 0 to"},
        {Replace(good, "PlayerCoin=99999999", "PlayerCoin=-1"), "PlayerCoin is -1"},
        {Replace(good, "PlayerDiamond=77", "PlayerDiamond=10000000"), "PlayerDiamond is 10000000"},
        {Replace(good, "PlayerGetEggs6=13", "PlayerGetEggs6=14"), "PlayerGetEggs6 is 14, not a number from -1 to 13"},
        {Replace(good, "BingoTime=60", "BingoTime=10801"), "BingoTime is 10801"},
        {Replace(good, "Sound=0", "Sound=2"), "Sound is 2"},
        {Replace(good, "LevelUpStage=2", "LevelUpStage=9"), "LevelUpStage is 9"},
        {Replace(good, "TotalBet=250", "TotalBet=2147483648"), "TotalBet is 2147483648"},
        {Replace(good, "PlayerLevel=4", "PlayerLevel=4x"), "PlayerLevel is 4x"},
        {Replace(good, "PlayerLevel=4", "PlayerLevel= 4"), "PlayerLevel is  4"},
        {Replace(good, "PlayerLevel=4", "PlayerLevel="), "PlayerLevel is empty"},
        {Replace(good, "PlayerLevel=4", "PlayerLevel"), "line 2 is not part"},
    };
    for (const auto& c : cases) {
        const SaveFile::Reading r = SaveFile::Read(c.text);
        EXPECT_NE(r.error.find(c.why), std::string::npos) << c.why << " | got: " << r.error;
        // A refused file gives no values, not even those read before the fault, so a caller cannot
        // apply half a save.
        EXPECT_TRUE(r.values.empty()) << c.why;
    }
}

class FakeCarrier final : public ISaveCarrier {
public:
    // The views are copied into strings, as the text behind them need not outlive the call.
    void Offer(std::string_view name, std::string_view text) override {
        offered = {std::string(name), std::string(text)};
    }
    // Keeps the callback instead of answering, so the test chooses when a file arrives and can
    // hand over several, one after the other.
    void Ask(std::function<void(std::string)> give) override { take = std::move(give); }
    void Restart() override { ++restarts; }
    std::pair<std::string, std::string> offered;
    std::function<void(std::string)> take;
    int restarts = 0;
};

// The menu's two entries, where the platform carries files: the progress goes out as a file,
// a good file comes back as the profile, a bad one is refused in a notice and changes nothing.
TEST(SaveTransfer, TheMenuCarriesTheSaveOutAndBack) {
    // Declared before the world, which holds a pointer to it, and so destroyed after it.
    FakeCarrier carrier;
    test::TestWorld w(12345, {}, &carrier);
    w.controller().onClickMenuBtn();
    w.Frame();
    w.Tap("MenuWindow/ExportSaveBtn");
    EXPECT_EQ(carrier.offered.first, "eggspin-save.txt");
    const SaveFile::Reading out = SaveFile::Read(carrier.offered.second);
    ASSERT_EQ(out.error, "");
    EXPECT_EQ(out.values.at("PlayerCoin"), "1000");

    w.Tap("MenuWindow/ImportSaveBtn");
    ASSERT_TRUE(carrier.take);
    const int flushes = w.store().FlushCount();
    // The first line is right this time, so the file gets past the check of its kind and fails on
    // the first key it lacks.
    carrier.take("eggspin save 1\nPlayerCoin=5\n");
    w.Frame();
    EXPECT_TRUE(w.Shown("SaveFileNotice"));
    EXPECT_EQ(w.Text("SaveFileNotice/Text"), "This file was not imported:\nPlayerLevel is missing.");
    EXPECT_EQ(w.store().FlushCount(), flushes);
    EXPECT_EQ(w.profile().nPlayerCoin, 1000);
    EXPECT_EQ(carrier.restarts, 0);
    w.Tap("SaveFileNotice/OKBtn");
    EXPECT_FALSE(w.Shown("SaveFileNotice"));

    std::string good = carrier.offered.second;
    // 15 is the length of "PlayerCoin=1000"; the new text is as long, and the rest of the file
    // stays as exported.
    good.replace(good.find("PlayerCoin=1000"), 15, "PlayerCoin=4321");
    carrier.take(good);
    EXPECT_EQ(w.store().Flushed().at("PlayerCoin"), "4321");
    // The running profile has to change along with the store, or its next save would write the old
    // 1000 over the import.
    EXPECT_EQ(w.profile().nPlayerCoin, 4321);
    EXPECT_EQ(carrier.restarts, 1);
}

TEST(SaveTransfer, WithoutACarrierTheMenuHasNoSaveEntries) {
    test::TestWorld w;
    EXPECT_EQ(w.session().CanvasRoot()->Find("MenuWindow/ExportSaveBtn"), nullptr);
    // The control for the line above: a button known to be there is found by the same kind of
    // path, so nullptr means that the entry was not built, not that the path is wrong.
    EXPECT_NE(w.session().CanvasRoot()->Find("MenuWindow/BugReportBtn"), nullptr);
}

}  // namespace
}  // namespace eggspin
