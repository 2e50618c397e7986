// The bingo chance's door: entry from the bingo-time button, its ball waves,
// the ball-count actions and the end sequence that leads to the offer.
#include "chance/BingoChanceManager.h"
#include "chance/JackPotUIManager.h"
#include "core/Caption.h"
#include "core/MainGameManager.h"
#include "platform/AudioSource.h"
#include "platform/SceneOps.h"
#include "platform/Services.h"
#include "table/GeneralGameUIManager.h"

namespace eggspin {
namespace {

// Runs a bingo chance from the moment its table opens until the normal table or the jackpot game
// takes over. Landings drive it: each is passed to the table object, and the landing count then
// decides whether to launch five more balls, start the closing sequence or end the game. The
// closing sequence either ends the game at once, when the jackpot game is due, or puts up the
// offer. The table object is looked up afresh at each step, and most steps do nothing without it.
BingoChanceManager* bingoChanceTable(const GeneralGameUIManager& c) {
    SceneObject* o = c.SubGames[Global::GEME_BINGOCHANCE];
    return o ? o->GetComponent<BingoChanceManager>() : nullptr;
}

void playBackground(AudioSource* source, const std::string& clip) {
    if (source == nullptr) return;
    source->clip = clip;
    source->loop = true;
    source->Play();
}

// The opening tune, then the game's own tune once the opening has played out.
Sequence playBingoChanceMusic(GeneralGameUIManager& c) {
    playBackground(c.bgAudioSource, c.bingochance_ac_Startbg);
    co_await Wait(6.9f);
    // Another game may have opened during the 6.9 seconds; without this test the bingo tune would
    // replace that game's music.
    if (MainGameManager::Instance()->CurrentGameID == Global::GEME_BINGOCHANCE)
        playBackground(c.bgAudioSource, c.bingochance_ac_bg);
}

}  // namespace

void GeneralGameUIManager::initBingoChanceGame() {
    ++entered.bingoChance;
    resetHeaderAndBalls();
    // Unlike the other chance games, the bingo chance leaves the free-coin button as it is.
    hideTableControls(false);
    initRouletteEffect(drawTableRouletteEffect());
    openChanceGame(Global::GEME_BINGOCHANCE);
    StartSequence(playBingoChanceMusic(*this), "playBingoChanceBgAudio");
}

void GeneralGameUIManager::enterBingoChanceTable() {
    if (BingoChanceManager* table = bingoChanceTable(*this))
        table->init();
    else
        Services::Log().Error("scene: no bingo chance table");
}

void GeneralGameUIManager::ShootBallBingoChanceLogic1() { ShootWave({{1, 1}, {3, 2}, {5, 3}, {7, 4}, {9, 5}}); }

// Pairs are delay in seconds and ball index. ShootWave starts all five sequences together, so the
// delays count from the same moment: balls at 3, 5, 7, 9 and 11 seconds, not one after another's
// wait.
void GeneralGameUIManager::ShootBallBingoChanceLogic2() { ShootWave({{3, 1}, {5, 2}, {7, 3}, {9, 4}, {11, 5}}); }

void GeneralGameUIManager::onBingoChanceLanding(int32_t number) {
    BingoChanceManager* table = bingoChanceTable(*this);
    if (table == nullptr) return;
    table->onHoledBall(number);
    // Tested after the table has recorded the number, so the end cases see a result that includes
    // this ball.
    switch (nCurrentBallIndex) {
        case 5:
        case 10:
        case 15:
        case 20:
            ShootBallBingoChanceLogic2();
            break;
        case BingoChanceManager::BALLS:
            endFastMode();
            StartSequence(ActiveEndBingoChance1(), "ActiveEndBingoChance1");
            break;
        case BingoChanceManager::BALLS_WITH_OFFER:
            endFastMode();
            table->onEndGame();
            break;
        default:
            break;
    }
}

// The choice between jackpot and offer comes 4.7 seconds after the last landing: 0.5 + 1.2 + 3.0.
Sequence GeneralGameUIManager::ActiveEndBingoChance1() {
    co_await Wait(0.5f);
    PlayCaption(FinishTextSprite);
    co_await Wait(1.2f);
    Hide(FinishTextSprite);
    co_await Wait(3.0f);

    BingoChanceManager* table = bingoChanceTable(*this);
    if (table == nullptr) co_return;
    if (table->isGotoJackPotGame()) {
        table->onEndGame();
        co_return;
    }
    advert_state = Global::AD_BINGO_CHANCE;
    showAdvertiseWindow();
}

void GeneralGameUIManager::endBingoChance() {
    removeBalls();
    BingoChanceManager* table = bingoChanceTable(*this);
    if (table != nullptr && table->isGotoJackPotGame()) {
        // Set before the jackpot game opens; the flag is static, so each route into that game has
        // to write it.
        JackPotUIManager::isFromBingoChance = true;
        initJackPotGame();
        return;
    }
    StartSequence(ActiveEndBingoChance2(), "ActiveEndBingoChance2");
}

Sequence GeneralGameUIManager::ActiveEndBingoChance2() {
    updateTopCoinUI();
    updateBottomEggUI();
    co_await Wait(0.5f);
    // Clearing the flag makes it count for one ending only. With it set, the total appears after
    // 2.7 seconds, otherwise after 1.5.
    if (isEndAdvertise) {
        isEndAdvertise = false;
        PlayCaption(FinishTextSprite);
        co_await Wait(1.2f);
        Hide(FinishTextSprite);
    }
    co_await Wait(1.0f);
    if (BingoChanceManager* table = bingoChanceTable(*this)) table->showTotalBingo();
    co_await Wait(2.0f);
    // The ID changes before init() and the save, so both run with the normal game as the current
    // one.
    profile().CurrentGameID = Global::GEME_NORMAL;
    init();
    profile().SavePlayerInfo();
}

}  // namespace eggspin
