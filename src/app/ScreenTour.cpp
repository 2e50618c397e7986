#include "app/ScreenTour.h"

#include <chrono>
#include <thread>

#include "app/GameSession.h"
#include "chance/diamond/DiamonGameUIManager.h"
#include "chance/diamond/DiamondDoor.h"
#include "chance/eggchance/EggChanceUIManager.h"
#include "chance/jackpot/JackPotUIManager.h"
#include "core/MainGameManager.h"
#include "platform/AdNetwork.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/Services.h"
#include "platform/UrlOpener.h"
#include "sidegames/colorblast/ColorBlastUIManager.h"
#include "table/FastButton.h"
#include "table/GeneralGameUIManager.h"
#include "table/Help.h"
#include "table/NormalGameManager.h"

namespace eggspin {
namespace {

using G = GeneralGameUIManager;

void run(GameSession& s, double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 60) s.Step(1.0 / 60);
}

void startRound(GameSession& s) {
    s.Controller()->round.nBingoLandBet = 50;
    s.Controller()->round.nSugorokuBet = 50;
    s.Controller()->round.nRockCrushBet = 50;
    s.Controller()->round.nColorBlastBet = 50;
    s.Controller()->onClickStartBtn();
}

// Plays a round to its result window, with `extra` won on the way.
void toResult(GameSession& s, int32_t extra) {
    startRound(s);
    for (int i = 0; i < 200 * 60 && s.Controller()->round.nCurrentBallIndex < 8; ++i) s.Step(1.0 / 60);
    s.Controller()->round.nSugorokuBetResult += extra;
    for (int i = 0; i < 20 * 60 && !s.Controller()->TotalResultWindow->activeSelf(); ++i) s.Step(1.0 / 60);
}

// Runs until the count-up has ended and the pieces fly.
void untilFlying(GameSession& s) {
    const Label* total = s.Controller()->ResultTotalLb;
    for (int i = 0; i < 5 * 60 && (i < 2 || total->shown); ++i) s.Step(1.0 / 60);
}

// The egg chance with a full tray, three numbers picked and START pressed.
EggChanceUIManager* startEggChance(GameSession& s) {
    MainGameManager::Instance()->nPlayerGetEggs = {0,  3,  5,  8,  13, -1, -1, -1, -1, -1,
                                                   -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    run(s, 4);
    EggChanceUIManager* e = s.EggChanceTable();
    if (!e) return nullptr;
    for (int i : {2, 11, 23}) e->onClickItem(e->NumberSet[i]);
    e->onClickStartBtn();
    return e;
}

void centre(GameSession& s, void (NormalGameManager::*go)()) {
    (s.Controller()->selector->*go)();
    run(s, 0.6);
}

}  // namespace

const std::map<std::string, std::function<void(GameSession&)>>& ScreenTour() {
    static const std::map<std::string, std::function<void(GameSession&)>> kScreens = {
    {"betting", [](GameSession& s) { run(s, 1); }},
    {"bettingsugoroku", [](GameSession& s) { centre(s, &NormalGameManager::goSugoroku); }},
    {"bettingrockcrush", [](GameSession& s) { centre(s, &NormalGameManager::goRockCrush); }},
    {"bettingcolorblast", [](GameSession& s) { centre(s, &NormalGameManager::goColorBlast); }},
    {"held",
     [](GameSession& s) {
         // START held down under the finger, stakes set: pressed in, darker.
         s.Controller()->round.nBingoLandBet = 50;
         s.Controller()->refreshBetWindow();
         run(s, 1);
         const Vec3 at = s.Controller()->StartBtn->WorldPosition();
         s.world().InputState().PointerDown({at.x, at.y});
         run(s, 0.25);
     }},
    {"opening",
     [](GameSession& s) {
         // The menu a tenth of a second after it was opened: growing in and fading up.
         run(s, 1);
         s.Controller()->onClickMenuBtn();
         run(s, 0.1);
     }},
    {"round",
     [](GameSession& s) {
         startRound(s);
         run(s, 16);
     }},
    {"think",
     [](GameSession& s) {
         // Sugoroku in front when BingoLand's think time starts: BingoLand comes forward.
         centre(s, &NormalGameManager::goSugoroku);
         startRound(s);
         for (int i = 0; i < 60 * 60 && s.Controller()->round.nCurrentBallIndex < 3; ++i) s.Step(1.0 / 60);
         run(s, 2.5);
     }},
    {"sugoroku",
     [](GameSession& s) {
         startRound(s);
         run(s, 20);
         centre(s, &NormalGameManager::goSugoroku);
     }},
    {"rockcrush",
     [](GameSession& s) {
         startRound(s);
         run(s, 20);
         centre(s, &NormalGameManager::goRockCrush);
     }},
    {"colorblast",
     [](GameSession& s) {
         startRound(s);
         run(s, 28);
         centre(s, &NormalGameManager::goColorBlast);
     }},
    {"colorblastprizes",
     [](GameSession& s) {
         // The widest prizes the columns are laid out for (five digits), and three won columns'
         // prizes side by side as they show once the columns are emptied.
         MainGameManager::Instance()->nPlayerCoin = 100000;
         centre(s, &NormalGameManager::goColorBlast);
         s.Controller()->round.nColorBlastBet = 66660;
         s.Controller()->onClickStartBtn();
         run(s, 8);
         if (ColorBlastUIManager* table = s.Controller()->colorBlast)
             for (int col = 0; col < 3; ++col) table->OddBottomObjects[size_t(col)]->SetActive(true);
         // Bombs waiting above the other columns, their counts beside them, over the column prizes.
         if (ColorBlastUIManager* table = s.Controller()->colorBlast)
             for (int col = 3; col < ColorBlastEngine::COLS; ++col) {
                 table->holderLabels[size_t(col)]->text = "x" + std::to_string(col - 1);
                 table->holderLabels[size_t(col)]->gameObject().parent()->SetActive(true);
             }
     }},
    {"result",
     [](GameSession& s) {
         startRound(s);
         for (int i = 0; i < 200 * 60 && !s.Controller()->TotalResultWindow->activeSelf(); ++i) s.Step(1.0 / 60);
         run(s, 0.5);
     }},
    {"countup",
     [](GameSession& s) {
         toResult(s, 0);
         run(s, 0.35);
     }},
    {"coinflight",
     [](GameSession& s) {
         toResult(s, 0);
         untilFlying(s);
         run(s, 0.3);
     }},
    {"bigwin",
     [](GameSession& s) {
         // A big win: sparks, the lights round the disk flashing, the coins on their way.
         toResult(s, 4000);
         untilFlying(s);
         run(s, 0.25);
     }},
    {"reward",
     [](GameSession& s) {
         // The free-coin video's fifty coins arriving in the header.
         run(s, 1);
         MainGameManager::Instance()->nPlayerCoin += 50;
         s.Controller()->updateTopCoinUI();
         run(s, 0.4);
     }},
    {"broke",
     [](GameSession& s) {
         // Out of coins at the table: the hand points at FREE.
         MainGameManager::Instance()->nPlayerCoin = 0;
         MainGameManager::Instance()->nPlayerDiamond = 0;
         s.Controller()->init();
         run(s, 1);
     }},
    {"coach1", [](GameSession& s) { run(s, 1); }},
    {"coach2",
     [](GameSession& s) {
         run(s, 1);
         s.Controller()->selector->goSugoroku();
         run(s, 1);
     }},
    {"coach3",
     [](GameSession& s) {
         run(s, 1);
         s.Controller()->round.nBingoLandBet = 50;
         s.Controller()->refreshBetWindow();
         run(s, 1);
     }},
    {"coach4",
     [](GameSession& s) {
         // BingoLand's think time in the first round.
         run(s, 1);
         s.Controller()->round.nBingoLandBet = 50;
         s.Controller()->onClickStartBtn();
         for (int i = 0; i < 120 * 60 && s.Controller()->round.nCurrentBallIndex < 3; ++i) s.Step(1.0 / 60);
         run(s, 1.5);
     }},
    {"rules",
     [](GameSession& s) {
         run(s, 1);
         s.Controller()->selector->onClickRuleWindow();
         run(s, 0.2);
     }},
    {"menu",
     [](GameSession& s) {
         s.Controller()->onClickMenuBtn();
         run(s, 0.2);
     }},
    {"support",
     [](GameSession& s) {
         // SUPPORT with no browser to open: the address in its notice over the menu.
         static RecordingUrlOpener noBrowser;
         noBrowser.browserAvailable = false;
         IUrlOpener& sessions = Services::Url();
         Services::Install(&noBrowser);
         s.Controller()->onClickMenuBtn();
         run(s, 0.3);
         s.Controller()->onClickMenuSupport();
         run(s, 0.3);
         Services::Install(&sessions);
     }},
    {"help",
     [](GameSession& s) {
         s.Controller()->HelpButton->GetComponent<Button>()->Click();
         run(s, 0.5);
     }},
    {"offer",
     [](GameSession& s) {
         s.Controller()->advert_state = Global::AD_COIN;
         s.Controller()->showAdvertiseWindow();
         run(s, 0.5);
     }},
    {"video",
     [](GameSession& s) {
         // The simulated network loads on its own clock: wait for the video, then watch it.
         for (int i = 0; i < 400 && !s.Controller()->rewardBasedVideo->IsLoaded(); ++i) {
             std::this_thread::sleep_for(std::chrono::milliseconds(10));
             s.Step(1.0 / 60);
         }
         s.Controller()->advert_state = Global::AD_COIN;
         s.Controller()->showAdvertiseWindow();
         run(s, 0.5);
         s.Controller()->showGoogleAdvertisement();
         run(s, 1);
     }},
    {"eggchance",
     [](GameSession& s) {
         MainGameManager::Instance()->nPlayerGetEggs = {0,  3,  5,  8,  13, -1, -1, -1, -1, -1,
                                                        -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
         run(s, 4);
         if (auto* e = s.EggChanceTable())
             for (int i : {2, 11, 23}) e->onClickItem(e->NumberSet[i]);
         run(s, 0.5);
     }},
    {"eggchancehits",
     [](GameSession& s) {
         // The balls rolling with one pick hit: tagged on the board, counted above it.
         EggChanceUIManager* e = startEggChance(s);
         run(s, 3);
         if (e) e->onHoledBall(12);
         run(s, 0.5);
     }},
    {"chancefast",
     [](GameSession& s) {
         // The egg chance's balls rolling in fast mode, as a round's can.
         startEggChance(s);
         run(s, 4);
         if (FastButton* fast = s.Controller()->fastButton) fast->SetIsFast();
         run(s, 1);
     }},
    {"bingochance",
     [](GameSession& s) {
         s.Controller()->initBingoChanceGame();
         run(s, 30);
     }},
    {"jackpot",
     [](GameSession& s) {
         s.Controller()->initJackPotGame(true);
         run(s, 40);
     }},
    {"levelup",
     [](GameSession& s) {
         s.Controller()->initLevelUpGame();
         run(s, 11);
     }},
    {"levelupintro",
     [](GameSession& s) {
         s.Controller()->initLevelUpGame();
         run(s, 1.0);
     }},
    {"levelupfade",
     [](GameSession& s) {
         s.Controller()->initLevelUpGame();
         run(s, 3.15);
     }},
    {"levelupladder",
     [](GameSession& s) {
         s.Controller()->initLevelUpGame();
         run(s, 4.5);
     }},
    {"diamondrules",
     [](GameSession& s) {
         s.Controller()->diamondDoor->onDiamondGameBtn();
         run(s, 0.5);
     }},
    {"diamondbroke",
     [](GameSession& s) {
         MainGameManager::Instance()->nPlayerCoin = 5;
         MainGameManager::Instance()->nPlayerDiamond = 10;
         s.Controller()->diamondDoor->onDiamondGameBtn();
         run(s, 1.5);
     }},
    {"diamond",
     [](GameSession& s) {
         s.Controller()->diamondDoor->onDiamondGameBtn();
         run(s, 0.5);
         if (auto* d = s.DiamondTable()) d->initPlay();
         run(s, 0.5);
     }},
};
    return kScreens;
}

}  // namespace eggspin
