/*
 * Tests the saved profile: what a load makes of the stored values, how the bingo countdown catches
 * up with the clock, and what the wallet writes to the store. Load builds a new world over the
 * same store and clock, so a save followed by a Load acts like closing and reopening the game.
 * Tests write to the store directly when they need values that a save would not produce, and read
 * Flushed() to see what was really stored. The last test stands apart and checks the egg percent
 * table and its row lookup.
 */
#include <gtest/gtest.h>

#include "core/EggPercentTable.h"
#include "core/MainGameManager.h"
#include "core/ProfileKeys.h"
#include "platform/Services.h"

namespace eggspin {
namespace {

// A profile loaded from a given store at a given wall-clock time.
struct ProfileFixture : ::testing::Test {
    MemoryPreferenceStore store;
    FakeWallClock clock{1'800'000'000};
    MemoryLog log;
    std::unique_ptr<World> world;

    ProfileFixture() {
        Services::Install(&store);
        Services::Install(&clock);
        Services::Install(&log);
    }
    ~ProfileFixture() override {
        // The world goes first, while store, clock and log are still installed; the services are
        // then cleared before the members they point to are destroyed.
        world.reset();
        Services::Install(static_cast<IPreferenceStore*>(nullptr));
        Services::Install(static_cast<IWallClock*>(nullptr));
        Services::Install(static_cast<ILog*>(nullptr));
    }
    // Builds a fresh world, asks for the profile and wakes it, which loads it from the store. The
    // assignment destroys the previous world, so a reference from an earlier Load must not be used
    // afterwards.
    MainGameManager& Load() {
        world = std::make_unique<World>();
        MainGameManager* p = MainGameManager::Instance();
        world->AwakePending();
        return *p;
    }
};

TEST_F(ProfileFixture, FirstStartIsTheNewPlayer) {
    MainGameManager& p = Load();
    EXPECT_EQ(p.nPlayerLevel, 0);
    EXPECT_EQ(p.nPlayerCoin, 1000);
    EXPECT_EQ(p.nPlayerDiamond, 200);
    for (int32_t slot : p.nPlayerGetEggs) EXPECT_EQ(slot, -1);
    EXPECT_EQ(p.nTotalBet, 0);
    EXPECT_EQ(p.bSound, 1);
    EXPECT_EQ(p.nBingoTime, 10800);
    EXPECT_EQ(p.CurrentGameID, Global::GEME_NORMAL);
}

// A countdown as stored, the seconds since that save and the value a load should give: 100 stored
// 40 s ago loads as 60, and 100 stored 5000 s ago stops at 0. A negative secondsAgo puts the save
// in the future.
struct CatchUp {
    int32_t stored;
    int64_t secondsAgo;
    int32_t loaded;
};

class CountdownCatchUp : public ProfileFixture, public ::testing::WithParamInterface<CatchUp> {};

TEST_P(CountdownCatchUp, RunsOnWhileClosed) {
    store.SetInt(ProfileKeys::BingoTime, GetParam().stored);
    store.SetLong(ProfileKeys::SystemTime, clock.UtcSeconds() - GetParam().secondsAgo);
    EXPECT_EQ(Load().nBingoTime, GetParam().loaded);
}

INSTANTIATE_TEST_SUITE_P(Profile, CountdownCatchUp,
                         ::testing::Values(CatchUp{100, 40, 60}, CatchUp{100, 100, 0}, CatchUp{100, 5000, 0},
                                           CatchUp{-1, 0, 0},
                                           // A clock set back counts no time: the countdown keeps what it had.
                                           CatchUp{10000, -5000, 10000}));

// Winding the device clock: back counts nothing, forward lends its time once.
TEST_F(ProfileFixture, AClockMovedBackForwardAndBackGivesOneBingoChanceAndNoRefill) {
    const int64_t t0 = clock.UtcSeconds();
    const auto loadAt = [&](int64_t at) -> MainGameManager& {
        clock.Set(at);
        return Load();
    };
    MainGameManager& first = Load();
    first.nBingoTime = 5000;
    first.SavePlayerInfo();
    EXPECT_EQ(store.Flushed().at("FurthestTime"), std::to_string(t0));

    MainGameManager& back = loadAt(t0 - 3600);
    EXPECT_EQ(back.nBingoTime, 5000) << "a clock set back refills nothing";
    // From here the two stored times differ: SystemTime follows the clock back, while FurthestTime
    // stays at t0 as the mark that elapsed time is counted from.
    back.SavePlayerInfo();
    EXPECT_EQ(store.Flushed().at("SystemTime"), std::to_string(t0 - 3600));
    EXPECT_EQ(store.Flushed().at("FurthestTime"), std::to_string(t0)) << "the furthest time seen is kept";

    MainGameManager& forward = loadAt(t0 + 5000);
    EXPECT_EQ(forward.nBingoTime, 0) << "the clock moved forward lends its time";
    forward.nBingoTime = Global::BINGO_TIME_MAX;  // the bingo chance is played
    forward.SavePlayerInfo();

    EXPECT_EQ(loadAt(t0).nBingoTime, Global::BINGO_TIME_MAX);
    // Saves with the clock back at t0. Counting from this SystemTime would take 5000 s off again
    // at the next load; FurthestTime is still t0 + 5000, so nothing is taken.
    Load().SavePlayerInfo();
    EXPECT_EQ(loadAt(t0 + 5000).nBingoTime, Global::BINGO_TIME_MAX) << "the same time is lent only once";
    EXPECT_EQ(loadAt(t0 + 5600).nBingoTime, Global::BINGO_TIME_MAX - 600) << "time past the furthest counts";
}

TEST_F(ProfileFixture, SaveClampsCoinsAndDiamondsInTheProfileToo) {
    MainGameManager& p = Load();
    p.nPlayerCoin = 123456789;
    p.nPlayerDiamond = 10000000;
    p.SavePlayerInfo();
    EXPECT_EQ(p.nPlayerCoin, 99999999);
    EXPECT_EQ(p.nPlayerDiamond, 9999999);
    EXPECT_EQ(store.Flushed().at("PlayerCoin"), "99999999");
    EXPECT_EQ(store.Flushed().at("PlayerDiamond"), "9999999");
    EXPECT_EQ(store.Flushed().at("SystemTime"), std::to_string(clock.UtcSeconds()));
    EXPECT_TRUE(log.Contains("SavePlayerInfo"));
    // A save that has grown keeps only the keys the game knows: every one it writes.
    for (const auto& [key, value] : store.Flushed()) EXPECT_TRUE(ProfileKeys::IsKnown(key)) << key;
}

// Every verb is stored by the time it returns; a refused one stores nothing.
TEST_F(ProfileFixture, WalletVerbsAreStoredAsTheyHappen) {
    MainGameManager& p = Load();
    Wallet& w = p.wallet();
    const auto flushed = [this](const char* key) { return store.Flushed().at(key); };

    // A new player has 1000 coins: 1000 - 120 = 880, and the stake adds to TotalBet. Credit then
    // gives 880 + 300 = 1180 coins and 200 + 2 = 202 diamonds.
    w.PayStake(120);
    EXPECT_EQ(flushed("PlayerCoin"), "880");
    EXPECT_EQ(flushed("TotalBet"), "120");
    w.Credit(300, 2);
    EXPECT_EQ(flushed("PlayerCoin"), "1180");
    EXPECT_EQ(flushed("PlayerDiamond"), "202");

    // The flush count shows that a refusal does not touch the store, which equal values alone
    // could not.
    const int before = store.FlushCount();
    EXPECT_FALSE(w.SpendDiamonds(203));
    EXPECT_EQ(p.nPlayerDiamond, 202);
    EXPECT_EQ(store.FlushCount(), before) << "nothing spent, nothing saved";
    EXPECT_TRUE(w.SpendDiamonds(20));
    EXPECT_EQ(flushed("PlayerDiamond"), "182");

    // Slot 7 is the only free one, so the golden egg has to land there and the next one finds no
    // room.
    p.nPlayerGetEggs.fill(Global::EGG_WHITE);
    p.nPlayerGetEggs[7] = Global::EGG_NONE;
    EXPECT_TRUE(w.AddEgg(Global::EGG_GOLDEN));
    EXPECT_EQ(flushed("PlayerGetEggs7"), std::to_string(Global::EGG_GOLDEN));
    EXPECT_FALSE(w.AddEgg(Global::EGG_GOLDEN)) << "all twenty slots are full";

    p.nBingoTime = -1;
    w.WinBingoChance(50);
    EXPECT_EQ(flushed("BingoTime"), "10800");
    EXPECT_EQ(flushed("PlayerCoin"), "1230");

    w.RaiseLevel();
    EXPECT_EQ(flushed("PlayerLevel"), "1");
    EXPECT_EQ(flushed("TotalBet"), "0");
}

// While the tray's eggs are in play only the sound switch may be written: a whole save
// then would store the eggs the game has already spent.
TEST_F(ProfileFixture, TheSoundSwitchAloneLeavesTheRestOfTheSaveAsItWas) {
    MainGameManager& p = Load();
    p.wallet().Save();
    // Changed in memory only, so the stored 1000 shows whether a whole save took place.
    p.nPlayerCoin = 5;
    p.wallet().SwitchSound(true);
    EXPECT_EQ(store.Flushed().at("Sound"), "0");
    EXPECT_EQ(store.Flushed().at("PlayerCoin"), "1000");
    // With false the switch makes a whole save, and the 5 coins reach the store together with the
    // sound.
    p.wallet().SwitchSound(false);
    EXPECT_EQ(store.Flushed().at("Sound"), "1");
    EXPECT_EQ(store.Flushed().at("PlayerCoin"), "5");
}

// A save that has grown keeps only the keys the game knows: every key the profile writes must be one.
TEST_F(ProfileFixture, EveryKeyTheProfileWritesSurvivesACompaction) {
    MainGameManager& p = Load();
    p.language = Language::Japanese;
    p.bVibration = 0;
    p.reduceMotion = true;
    p.wallet().Save();
    // With an empty store the loop below would pass without checking a single key.
    ASSERT_FALSE(store.Flushed().empty());
    for (const auto& [key, value] : store.Flushed()) EXPECT_TRUE(ProfileKeys::IsKnown(key)) << key;
}

TEST_F(ProfileFixture, ASaveRoundTrips) {
    {
        MainGameManager& p = Load();
        p.nPlayerLevel = 4;
        p.nPlayerCoin = 777;
        // Slots 0 and 19 are the first and last of the twenty; 13 is also the highest egg number a
        // load accepts.
        p.nPlayerGetEggs[0] = 13;
        p.nPlayerGetEggs[19] = 2;
        p.nTotalBet = 350;
        p.bSound = 0;
        p.nBingoTime = 500;
        p.SavePlayerInfo();
    }
    MainGameManager& q = Load();
    EXPECT_EQ(q.nPlayerLevel, 4);
    EXPECT_EQ(q.nPlayerCoin, 777);
    EXPECT_EQ(q.nPlayerGetEggs[0], 13);
    EXPECT_EQ(q.nPlayerGetEggs[19], 2);
    EXPECT_EQ(q.nTotalBet, 350);
    EXPECT_EQ(q.bSound, 0);
    EXPECT_EQ(q.nBingoTime, 500);
}

TEST_F(ProfileFixture, OutOfRangeValuesLoadSafelyWithALogLine) {
    // 14 lies just past the highest accepted egg, 13. Bad slots load as -1, and a negative coin
    // count as 0, not as the new player's 1000.
    store.SetInt("PlayerGetEggs3", 14);
    store.SetInt("PlayerGetEggs4", -7);
    store.SetInt("PlayerLevel", -2);
    store.SetInt("PlayerCoin", -50);
    store.SetInt("Sound", 5);
    store.SetInt("PlayerGetEggs5", 13);
    MainGameManager& p = Load();
    EXPECT_EQ(p.nPlayerGetEggs[3], -1);
    EXPECT_EQ(p.nPlayerGetEggs[4], -1);
    EXPECT_EQ(p.nPlayerGetEggs[5], 13);
    EXPECT_EQ(p.nPlayerLevel, 0);
    EXPECT_EQ(p.nPlayerCoin, 0);
    EXPECT_EQ(p.bSound, 1);
    EXPECT_GE(log.Count("profile: stored"), 5u);
}

// Any stored wall-clock time, however far off, gives a countdown in 0..10800 (the catch-up
// subtracts it from now and must not overflow); one far ahead counts as no time passed.
TEST_F(ProfileFixture, FarOffStoredTimesGiveASpentOrFullCountdown) {
    // The times include both ends of int64, stored as text, and the countdowns both ends of int32.
    // With time 0, about 1800000000 s have passed; 2147483647 less that is 347483647, still above
    // the limit, so 10800 is expected.
    const struct {
        const char* systemTime;
        int32_t bingoTime;
        int32_t loaded;
    } cases[] = {{"-9223372036854775808", 100, 0},
                 {"9223372036854775807", 100, 100},
                 {"-9223372036854775808", -2147483647 - 1, 0},
                 {"9223372036854775807", 2147483647, 10800},
                 {"0", 2147483647, 10800}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.systemTime);
        store.SetString(ProfileKeys::SystemTime, c.systemTime);
        store.SetInt(ProfileKeys::BingoTime, c.bingoTime);
        EXPECT_EQ(Load().nBingoTime, c.loaded);
    }
}

// Text that is no number loads as the new-player value, with one line naming each key.
TEST_F(ProfileFixture, UnreadableNumbersLoadAsNewPlayerValuesWithOneLineEach) {
    // Number parsing is strict: a value too big for int32, a plus sign, a leading space, trailing
    // text and an exponent are all refused, just as plain words are.
    const std::pair<const char*, const char*> unreadable[] = {{"PlayerCoin", "99999999999"},
                                                              {"PlayerDiamond", "NaN"},
                                                              {"PlayerLevel", "+5000"},
                                                              {"TotalBet", " 5000"},
                                                              {"Sound", ""},
                                                              {"PlayerGetEggs2", "3\nPlayerCoin=5"},
                                                              {"SystemTime", "soon"},
                                                              {"BingoTime", "1e3"}};
    for (const auto& [key, text] : unreadable) store.SetString(key, text);
    MainGameManager& p = Load();
    EXPECT_EQ(p.nPlayerCoin, 1000);
    EXPECT_EQ(p.nPlayerDiamond, 200);
    EXPECT_EQ(p.nPlayerLevel, 0);
    EXPECT_EQ(p.nTotalBet, 0);
    EXPECT_EQ(p.bSound, 1);
    EXPECT_EQ(p.nPlayerGetEggs[2], -1);
    EXPECT_EQ(p.nBingoTime, 10800);
    for (const auto& [key, text] : unreadable) EXPECT_EQ(log.Count(std::string("stored ") + key + "="), 1u) << key;
    EXPECT_EQ(log.Count("is not a number"), std::size(unreadable));
    // The line break inside the text for PlayerGetEggs2 must not reach the log, where the rest
    // would look like an entry of its own.
    for (const auto& entry : log.Entries()) EXPECT_EQ(entry.text.find('\n'), std::string::npos) << entry.text;
}

TEST(EggPercent, RowsOfTheStakes) {
    // One row for each 10 of stake: 3100 / 10 - 1 = 309. A stake below 10 uses row 0, and stakes
    // above 3100 stay at row 309.
    EXPECT_EQ(EggPercentRow(5), 0);
    EXPECT_EQ(EggPercentRow(10), 0);
    EXPECT_EQ(EggPercentRow(3100), 309);
    EXPECT_EQ(EggPercentRow(99990), 309);
    const auto& t = EggPercentTable();
    EXPECT_EQ(t[0][0], 90);
    EXPECT_EQ(t[9][1], 80);
    EXPECT_EQ(t[39][4], 100);
    EXPECT_EQ(t[309][13], 100);
}

}  // namespace
}  // namespace eggspin
