// The file a player carries between devices: what it holds, and every way a file is refused.
#include "table/SaveFile.h"

#include <gtest/gtest.h>

#include <string>

#include "core/MainGameManager.h"
#include "core/ProfileKeys.h"

namespace eggspin {
namespace {

std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
}

class SaveFileTest : public ::testing::Test {
protected:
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
    EXPECT_EQ(r.values.at("GuideShown"), "0");

    MemoryPreferenceStore other;
    other.SetInt(ProfileKeys::AdvertiseCoinAnyTimeCount, 3);  // the device's own, left as it is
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
        {Replace(good, "PlayerCoin=99999999", "PlayerCoin=100000000"), "PlayerCoin is 100000000, not a number from 0 to"},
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
        EXPECT_TRUE(r.values.empty()) << c.why;
    }
}

}  // namespace
}  // namespace eggspin
