/*
 * Runs a simulated game through what surrounds the rounds: the countdown to the BingoTime button,
 * saving on pause and quit, the menu with its support windows, the header and egg tray, and the
 * payouts and offers at a round's end. A test sets the profile, taps a button or lets time run,
 * then reads widgets, profile and store. Run moves game time, which stands still under the menu;
 * the clock that pause and focus use is moved by hand with Advance. GetInt also sees values not
 * yet flushed, while Flushed holds what a flush has written out.
 */
#include <gtest/gtest.h>

#include "core/ProfileKeys.h"
#include "platform/AudioSource.h"
#include "platform/ModalWindow.h"
#include "platform/ProgressBar.h"
#include "platform/TextureWidget.h"
#include "platform/UrlOpener.h"
#include "support/TestWorld.h"

namespace eggspin {
namespace {

using test::TestWorld;
using G = GeneralGameUIManager;

// A tick shows the time first and takes a second off afterwards, so the label is one ahead of the
// profile: 3661 is shown as 01:01:01 (3600 + 60 + 1) and 3660 is left.
TEST(BingoTime, TicksOnceASecondOfGameTimeInHoursMinutesSeconds) {
    TestWorld t(1, [](MemoryPreferenceStore& s) { s.SetInt("BingoTime", 3662); });
    // The start-up tick showed 01:01:02 and left 3661.
    EXPECT_EQ(t.profile().nBingoTime, 3661);
    t.Run(1.05);
    EXPECT_EQ(t.Text("BingoTimePart/Time"), "01:01:01");
    EXPECT_EQ(t.profile().nBingoTime, 3660);
    // Written without a flush, once a second.
    EXPECT_EQ(t.store().GetInt("BingoTime", 0), 3660);
    // The tick's value is in the store but not flushed; a flush each second would be a write to
    // disk for every tick.
    EXPECT_EQ(t.store().FlushCount(), 0);
    t.controller().onClickMenuBtn();
    t.Run(5);
    EXPECT_EQ(t.profile().nBingoTime, 3660) << "the menu stops the countdown";
}

// From a stored 2 the start-up tick shows 2 and leaves 1, the next shows 00:00:01 and leaves 0,
// and the one that finds 0 hides the label, sets -1 and brings the button. So 0 still means one
// tick to come, and -1 means that the countdown is over.
TEST(BingoTime, RunningOutEnablesTheButton) {
    TestWorld t(1, [](MemoryPreferenceStore& s) { s.SetInt("BingoTime", 2); });
    EXPECT_EQ(t.profile().nBingoTime, 1);
    EXPECT_FALSE(t.Tappable("BingoTimePart/BingoTimeBtn"));
    t.Run(1.05);
    EXPECT_EQ(t.Text("BingoTimePart/Time"), "00:00:01");
    EXPECT_TRUE(t.Shown("BingoTimePart/Time"));
    t.Run(1.05);  // the tick at 0
    EXPECT_EQ(t.profile().nBingoTime, -1);
    EXPECT_FALSE(t.Shown("BingoTimePart/Time"));
    EXPECT_TRUE(t.Tappable("BingoTimePart/BingoTimeBtn"));
    t.Run(3);
    EXPECT_EQ(t.profile().nBingoTime, -1) << "ticks stop until the button";
    t.Tap("BingoTimePart/BingoTimeBtn");
    EXPECT_EQ(t.controller().entered.bingoChance, 1);
}

TEST(BingoTime, FocusTakesOffTheTimeSpentInTheBackgroundButNeverBelowTheButton) {
    // The start-up tick has already turned 600 into 599 before the pause, hence the 599 below.
    TestWorld t(1, [](MemoryPreferenceStore& s) { s.SetInt("BingoTime", 600); });
    t.session().OnPause();
    t.clock().Advance(100);
    t.session().OnFocus();
    EXPECT_EQ(t.profile().nBingoTime, 599 - 100);
    EXPECT_TRUE(t.log().Contains("|100")) << "the time away, on the clock the pause was stamped with";
    // A second focus without a pause between takes nothing more off.
    t.clock().Advance(50);
    t.session().OnFocus();
    EXPECT_EQ(t.profile().nBingoTime, 499);
    // Away longer than the time left: the countdown stops at 0, so the next tick shows the button.
    t.session().OnPause();
    t.clock().Advance(5000);
    t.session().OnFocus();
    // 499 - 5000 would be far below zero. The floor is 0 and not -1, because -1 is the state after
    // the last tick, and it is that tick which swaps the label for the button.
    EXPECT_EQ(t.profile().nBingoTime, 0);
    t.Run(1.1);
    EXPECT_TRUE(t.Tappable("BingoTimePart/BingoTimeBtn"));
}

// A pause flushes the profile at the table, but not while CurrentGameID names one of these two
// games.
TEST(Pause, SavesExceptInTheEggChanceAndJackpot) {
    TestWorld t;
    t.profile().nPlayerCoin = 4321;
    t.session().OnPause();
    EXPECT_EQ(t.store().Flushed().at("PlayerCoin"), "4321");
    EXPECT_TRUE(t.log().Contains("Pause:true:"));
    t.session().OnFocus();
    for (int32_t game : {Global::GEME_SUB_EGGCHANCE, Global::GEME_SUB_JACKPOT}) {
        t.profile().CurrentGameID = game;
        // A value unlike the saved 4321, so a flush that should not happen would show up as "1".
        t.profile().nPlayerCoin = 1;
        t.session().OnPause();
        EXPECT_EQ(t.store().Flushed().at("PlayerCoin"), "4321");
        t.session().OnFocus();
    }
}

// The stake leaves the coins when the round starts, so a quit during the round saves 1000 - 100 =
// 900. Quitting cannot be used to take a losing stake back.
TEST(Pause, QuittingMidRoundKeepsTheDeductedStake) {
    TestWorld t;
    TestWorld::SetStakes(0, 100, 0, 0);
    t.Tap("StartBtn");
    // The first ball leaves 6.2 s after the press, so after 8 s the round is well under way.
    t.Run(8);
    t.session().OnQuit();
    EXPECT_EQ(t.store().Flushed().at("PlayerCoin"), "900");
}

TEST(Menu, SoundSwitchSetsBothVolumesAndSaves) {
    TestWorld t;
    t.controller().onClickMenuBtn();
    EXPECT_EQ(t.world().TimeScale(), 0.0f);
    t.Tap("MenuWindow/MenuSndBtn");
    EXPECT_EQ(t.profile().bSound, 0);
    EXPECT_EQ(t.controller().bgAudioSource->volume(), 0.0f);
    EXPECT_EQ(t.controller().effAudioSource->volume(), 0.0f);
    // Texture 0 goes with bSound 0; the setting serves as the index of the picture.
    EXPECT_EQ(t.controller().MenuSndBtn->textureName, t.controller().MenuSndTextures[0]);
    EXPECT_EQ(t.store().Flushed().at("Sound"), "0");
    t.Tap("MenuWindow/OKBtn");
    EXPECT_EQ(t.world().TimeScale(), 1.0f);
    EXPECT_FALSE(t.Shown("MenuWindow"));
}

// Language, vibration and motion: each tap shows the new setting and saves it at once.
TEST(Menu, SwitchesShowWhatIsSetAndSaveIt) {
    TestWorld t;
    t.Tap("Header/MenuBtn");
    EXPECT_EQ(t.Text("MenuWindow/LanguageBtn/Value"), "English");
    t.Tap("MenuWindow/LanguageBtn");
    EXPECT_EQ(t.Text("MenuWindow/LanguageBtn/Value"), "\xE7\xAE\x80\xE4\xBD\x93\xE4\xB8\xAD\xE6\x96\x87");
    EXPECT_EQ(t.store().Flushed().at("Language"), "zh");
    EXPECT_EQ(t.session().Texts().Code(), "zh");
    t.Tap("MenuWindow/LanguageBtn");
    // English to zh was the first tap; the second goes to the third language and this one wraps
    // round to English.
    t.Tap("MenuWindow/LanguageBtn");
    EXPECT_EQ(t.store().Flushed().at("Language"), "en") << "round the three and back";

    EXPECT_EQ(t.Text("MenuWindow/VibrationBtn/Value"), "ON");
    t.Tap("MenuWindow/VibrationBtn");
    EXPECT_EQ(t.Text("MenuWindow/VibrationBtn/Value"), "OFF");
    EXPECT_EQ(t.store().Flushed().at("Vibration"), "0");
    // Counted while vibration is off, so the growth checked below can come from nothing but the
    // tap that turns it on.
    const size_t felt = t.haptics().played.size();
    t.Tap("MenuWindow/VibrationBtn");
    EXPECT_GT(t.haptics().played.size(), felt) << "turned on, it is felt at once";

    EXPECT_EQ(t.Text("MenuWindow/ReduceMotionBtn/Value"), "OFF");
    t.Tap("MenuWindow/ReduceMotionBtn");
    EXPECT_EQ(t.Text("MenuWindow/ReduceMotionBtn/Value"), "ON");
    EXPECT_EQ(t.store().Flushed().at("ReduceMotion"), "1");
}

TEST(Menu, SupportOpensTheConfiguredAddress) {
    TestWorld t;
    RecordingUrlOpener& opener = t.browser();
    t.controller().onClickMenuBtn();
    t.Tap("MenuWindow/SupportBtn");
    // REPORT A BUG has a window of its own, which says what to tell before it leads to the page.
    t.Tap("MenuWindow/BugReportBtn");
    // Still 1: the support button has opened the page, while the report button has so far opened
    // just its window. The second address comes with SendBtn.
    EXPECT_EQ(opener.opened.size(), 1u);
    ASSERT_TRUE(t.Shown("BugReportWindow"));
    EXPECT_EQ(t.world().TopWindow(), t.Find("BugReportWindow")->GetComponent<ModalWindow>());
    // The two literals are joined at compile time, so EGGSPIN_VERSION has to be a string literal.
    EXPECT_EQ(t.Text("BugReportWindow/Version"), "Version " EGGSPIN_VERSION);
    t.Tap("BugReportWindow/SendBtn");
    ASSERT_EQ(opener.opened.size(), 2u);
    EXPECT_EQ(opener.opened[0], EGGSPIN_SUPPORT_URL);
    EXPECT_EQ(opener.opened[1], EGGSPIN_SUPPORT_URL);
    t.Tap("BugReportWindow/OKBtn");
    EXPECT_FALSE(t.Shown("BugReportWindow"));
    EXPECT_TRUE(t.Shown("MenuWindow"));
}

// With no browser to hand it to, the address is shown in a window of its own over the menu:
// whether the opener says so at once or a moment after the tap.
TEST(Menu, SupportWithoutABrowserShowsTheAddressOverTheMenu) {
    for (const bool atOnce : {true, false}) {
        SCOPED_TRACE(atOnce ? "no opener" : "the opener finds no browser");
        TestWorld t;
        RecordingUrlOpener& opener = t.browser();
        // The two ways to fail: with browserAvailable false the opener refuses during the tap;
        // with both flags true it accepts the address and reports the failure afterwards.
        opener.browserAvailable = !atOnce;
        opener.failsLater = !atOnce;
        t.Tap("Header/MenuBtn");
        for (const char* button : {"MenuWindow/SupportBtn", "BugReportWindow/SendBtn"}) {
            SCOPED_TRACE(button);
            // SendBtn sits in the report window, so that window has to be opened from the menu
            // first. The notice then lies over two windows instead of one.
            if (std::string_view(button).starts_with("BugReport")) t.Tap("MenuWindow/BugReportBtn");
            // Emptied just before the tap, so that the single entry expected below belongs to this
            // failure and a second report of it would be noticed.
            t.log().Clear();
            t.Tap(button);
            // Gives the late failure a frame to arrive; the refusal at once does not need it.
            t.Frame();
            ASSERT_TRUE(t.Shown("SupportNotice"));
            EXPECT_EQ(t.Text("SupportNotice/Address"), EGGSPIN_SUPPORT_URL);
            EXPECT_EQ(t.world().TopWindow(), t.Find("SupportNotice")->GetComponent<ModalWindow>());
            ASSERT_EQ(t.log().Entries().size(), 1u);
            EXPECT_NE(t.log().Entries()[0].text.find(EGGSPIN_SUPPORT_URL), std::string::npos);
            // The menu's BACK under the notice is held; Escape closes the notice alone.
            const Vec2 back = t.CanvasPoint(t.Find("MenuWindow/OKBtn"));
            // Sent as raw pointer events at the place of the covered button, so that the window
            // order decides who gets them, as with a finger.
            t.world().InputState().PointerDown(back);
            t.world().InputState().PointerUp(back);
            t.Frame();
            EXPECT_TRUE(t.Shown("SupportNotice"));
            t.world().InputState().KeyDown(Key::Menu);
            t.Frame();
            EXPECT_FALSE(t.Shown("SupportNotice"));
            EXPECT_TRUE(t.Shown("MenuWindow"));
            EXPECT_EQ(t.world().TimeScale(), 0.0f) << "the game stays stopped under the menu";
            // True on the SendBtn pass alone. Escape closes one window at a time from the top:
            // first the notice, then the report window, and the menu stays.
            if (t.Shown("BugReportWindow")) {
                t.world().InputState().KeyDown(Key::Menu);
                t.Frame();
                EXPECT_FALSE(t.Shown("BugReportWindow")) << "Escape closes the report window too";
                EXPECT_TRUE(t.Shown("MenuWindow"));
            }
        }
        t.Tap("MenuWindow/SupportBtn");
        t.Frame();
        t.Tap("SupportNotice/OKBtn");
        EXPECT_FALSE(t.Shown("SupportNotice"));
        // A browser that takes it: no notice.
        opener.browserAvailable = true;
        // The same opener now succeeds, and a whole second passes so that a notice coming late
        // would be caught as well.
        opener.failsLater = false;
        t.Tap("MenuWindow/SupportBtn");
        t.Run(1);
        EXPECT_FALSE(t.Shown("SupportNotice"));
    }
}

// Levels count from 0 in the profile and from 1 on the screen, so 3 reads "4".
TEST(Header, LevelProgressCoinsAndTray) {
    TestWorld t;
    auto& p = t.profile();
    p.nPlayerLevel = 3;
    p.nTotalBet = 350;
    // One above the cap. The update corrects the profile itself to 99999999 and not just the
    // label.
    p.nPlayerCoin = 100000000;
    // An entry of -1 is an empty slot, while 0 is a real egg. Here four eggs lie with a gap at
    // index 1.
    p.nPlayerGetEggs = {3, -1, 5, 5, 5, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    t.controller().updateTopLevelUI();
    t.controller().updateTopCoinUI();
    t.controller().updateBottomEggUI();
    EXPECT_EQ(t.Text("Header/Level/Value"), "4");
    EXPECT_FLOAT_EQ(t.controller().LevelProgress->value, 0.5f);
    EXPECT_EQ(p.nPlayerCoin, 99999999);
    EXPECT_EQ(t.Text("Header/Coins/Value"), "99999999");
    EXPECT_TRUE(t.Shown("EggTray/Egg1/Egg"));
    EXPECT_FALSE(t.Shown("EggTray/Egg2/Egg"));
    EXPECT_FALSE(t.controller().checkEggChance());
    // The new egg goes into the first empty slot, index 1, and not behind the last egg. It is the
    // fifth, and with it the egg chance is due.
    t.controller().addEggShowList(0);
    EXPECT_EQ(p.nPlayerGetEggs[1], 0);
    EXPECT_TRUE(t.controller().checkEggChance());
}

// With all 20 slots taken there is no -1 to fill. The egg is lost, and no older one is
// overwritten.
TEST(Header, AFullSetOfSlotsDropsTheEgg) {
    TestWorld t;
    t.profile().nPlayerGetEggs.fill(2);
    const auto before = t.profile().nPlayerGetEggs;
    t.controller().addEggShowList(7);
    EXPECT_EQ(t.profile().nPlayerGetEggs, before);
}

// The division drops the remainder: 149 / 150 gives 0 and 1000 / 150 gives 6. The winnings
// themselves are paid in full on top of the starting 1000 coins and 200 diamonds.
TEST(Results, DiamondBonusIsOnePer150) {
    for (auto [won, diamonds] : {std::pair{0, 0}, {149, 0}, {150, 1}, {1000, 6}}) {
        TestWorld t;
        CurrentRound().nSugorokuBetResult = won;
        t.controller().showTotalResultWindow();
        EXPECT_EQ(t.profile().nPlayerCoin, 1000 + won);
        EXPECT_EQ(t.profile().nPlayerDiamond, 200 + diamonds) << won;
    }
}

TEST(Results, EndGameOffersFollowThePlayersMeans) {
    TestWorld t;
    // 9 coins are less than the smallest bet step of 10, so the player could not stake anything in
    // the next round.
    t.profile().nPlayerCoin = 9;
    t.profile().nPlayerDiamond = 19;
    t.controller().onEndGame();
    EXPECT_TRUE(t.Shown("AdvertiseCoin"));
}

}  // namespace
}  // namespace eggspin

namespace eggspin {
namespace {

// The sound switch normally saves together with the profile. In the egg chance a pause must not
// save the coins, and the switch must not do so by a side door: the flushed data has Sound and no
// PlayerCoin at all.
TEST(Menu, SoundSwitchInTheEggChanceSavesOnlyTheSound) {
    test::TestWorld t;
    t.profile().CurrentGameID = Global::GEME_SUB_EGGCHANCE;
    t.profile().nPlayerCoin = 1234;
    t.controller().onClickMenuSound();
    EXPECT_EQ(t.store().Flushed().at("Sound"), "0");
    EXPECT_EQ(t.store().Flushed().count("PlayerCoin"), 0u);
}

// Five eggs make the egg chance due at the table, but it must not start under an open offer
// window. It is held back, not dropped, and begins within a tenth of a second after the offer
// closes.
TEST(Round, AFullTrayWaitsForAnOpenOffer) {
    test::TestWorld t;
    t.profile().nPlayerGetEggs = {0, 0, 0, 0, 0, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    t.controller().advert_state = Global::AD_JACKPOT;
    t.controller().showAdvertiseWindow();
    t.Run(0.5);
    EXPECT_EQ(t.controller().entered.eggChance, 0);
    t.controller().closeAdvertiseWindow();
    t.Run(0.1);
    EXPECT_EQ(t.controller().entered.eggChance, 1);
}

}  // namespace
}  // namespace eggspin
