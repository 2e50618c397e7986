// Where the chance games' doors (chance/<game>/) come in: the round opens each
// game through its door, shows its table, hands it the landed balls, and does
// for the doors what only the table can: making way, music, captions, offers.
#include <string>

#include "chance/bingochance/BingoChanceDoor.h"
#include "chance/diamond/DiamondDoor.h"
#include "chance/eggchance/EggChanceDoor.h"
#include "chance/jackpot/JackPotDoor.h"
#include "chance/levelup/LevelUPGameUIManager.h"
#include "chance/levelup/LevelUpDoor.h"
#include "core/Caption.h"
#include "core/MainGameManager.h"
#include "platform/AudioSource.h"
#include "platform/SceneOps.h"
#include "platform/Services.h"
#include "table/FastButton.h"
#include "table/GeneralGameUIManager.h"

namespace eggspin {
namespace {

// Connects the round to the chance games through one door object per game. A game ID is turned
// into a door, which opens the table, launches balls and receives landings; the doors call back
// here for the shared work of clearing the table, switching effects, playing music and showing
// offers. The fast-roll state is shared by all of them: it is offered when balls are launched and
// withdrawn when none is rolling or waiting. A game ends by setting the current ID back to normal
// and initialising the table again.
constexpr int32_t kFirstStageEffect = 2;
constexpr int32_t kLastStageEffect = 7;

// Clip and loop flag are set before Play, so the tune starts with both in force. With no audio
// source the game simply goes on without music.
void playBackground(AudioSource* source, const std::string& clip) {
    if (source == nullptr) return;
    source->clip = clip;
    source->loop = true;
    source->Play();
}

}  // namespace

// ---- the doors ----

void GeneralGameUIManager::initLevelUpGame() {
    if (levelUpDoor) levelUpDoor->initLevelUpGame();
}

void GeneralGameUIManager::initEggChanceGame() {
    if (eggChanceDoor) eggChanceDoor->initEggChanceGame();
}

void GeneralGameUIManager::initJackPotGame(bool fromBingoChance) {
    if (jackPotDoor) jackPotDoor->initJackPotGame(fromBingoChance);
}

void GeneralGameUIManager::initBingoChanceGame() {
    if (bingoChanceDoor) bingoChanceDoor->initBingoChanceGame();
}

void GeneralGameUIManager::initDiamondGame() {
    if (diamondDoor) diamondDoor->initDiamondGame();
}

// The range test comes first, so an ID such as -1 never reaches the array. Both a bad ID and an
// empty slot are logged and give null, which leaves callers with a single test to make.
ChanceDoor* GeneralGameUIManager::doorOf(int32_t gameID) const {
    ChanceDoor* door = gameID >= 0 && gameID < Global::GAME_COUNT ? doors[size_t(gameID)] : nullptr;
    if (door == nullptr) Services::Log().Error("round: no door for game " + std::to_string(gameID));
    return door;
}

void GeneralGameUIManager::EnterChanceTable(int32_t gameID) {
    if (ChanceDoor* door = doorOf(gameID)) door->enterTable();
}

void GeneralGameUIManager::ChanceGameLanding(int32_t gameID, int32_t number) {
    // The door goes first because it may launch the next wave in answer to this ball, and the test
    // below has to see those launches.
    if (ChanceDoor* door = doorOf(gameID)) door->onLanding(number);
    // The last ball down: the game's end and its offer run at the normal pace.
    if (round.nCurrentBallIndex >= round.nLunchedBalls && !IsRunning("ShootBall")) endFastMode();
}

void GeneralGameUIManager::launchBall(float delay, int32_t index) {
    // The level-up game rolls one ball a stage: each one may roll fast like a round's.
    if (profile().CurrentGameID == Global::GEME_SUB_LEVELUP && !chanceBallsFast) offerFastMode();
    // The sequence name matters: ChanceGameLanding looks for "ShootBall" to learn whether launches
    // are pending, and thinkTimeCutShort stops launches by the same name.
    StartSequence(ShootBall(delay, index), "ShootBall");
}

void GeneralGameUIManager::launchChanceBalls(int32_t gameID) {
    // Offered before the first wave, so the button is there while the balls still wait out their
    // delays.
    offerFastMode();
    if (ChanceDoor* door = doorOf(gameID)) door->launchFirstWave();
}

// The chance games' balls can roll at double speed as a round's do: only the game clock changes.
void GeneralGameUIManager::offerFastMode() {
    if (fastButton == nullptr) return;
    fastButton->ShowFastButton();
    chanceBallsFast = true;
}

void GeneralGameUIManager::endFastMode() {
    // The exchange reads and clears the flag in one step, so a repeated call, as from a last
    // landing followed by removeBalls, closes the button once.
    if (fastButton == nullptr || !std::exchange(chanceBallsFast, false)) return;
    fastButton->CloseFastButton();
}

void GeneralGameUIManager::chanceGameOver(int32_t gameID) {
    if (ChanceDoor* door = doorOf(gameID)) door->onGameOver();
}

// ---- making way ----

void GeneralGameUIManager::hideTableControls(bool hideFreeCoinButton) {
    Hide(BingoTimePart);
    Hide(HelpButton);
    if (hideFreeCoinButton) checkAdvertiseCoinTime(false);
    Hide(StartBtn);
    hideCaptions();
}

void GeneralGameUIManager::openChanceGame(int32_t gameID) {
    // Besides greying the 25 panels, this turns the number ring by a random multiple of 60
    // degrees.
    init3DNumberPanels();
    Hide(BetWindow);
    Hide(BetResultWindow);
    setDiamondGameButtonEnabled(false);
    activeSubGame(gameID);
}

void GeneralGameUIManager::countEntry(int32_t gameID) {
    switch (gameID) {
        case Global::GEME_SUB_LEVELUP:
            ++entered.levelUp;
            break;
        case Global::GEME_SUB_EGGCHANCE:
            ++entered.eggChance;
            break;
        case Global::GEME_SUB_JACKPOT:
            ++entered.jackpot;
            break;
        case Global::GEME_BINGOCHANCE:
            ++entered.bingoChance;
            break;
        case Global::GEME_SUB_DIAMOND:
            ++entered.diamond;
            break;
        default:
            break;
    }
}

// Shared opening for games that need no special order. The header and balls are reset before the
// new effect and sub-game appear, so nothing of the last round shows on the new table.
void GeneralGameUIManager::openChanceTable(int32_t gameID, ChanceEntry entry) {
    countEntry(gameID);
    resetHeaderAndBalls();
    hideTableControls(entry.hideFreeCoinButton);
    // A negative effect asks for a random draw; zero or more is used as it is, so 8 shows effect 8
    // and -1 draws one.
    initRouletteEffect(entry.rouletteEffect >= 0 ? entry.rouletteEffect : drawTableRouletteEffect());
    openChanceGame(gameID);
}

void GeneralGameUIManager::openLevelUpTable() {
    countEntry(Global::GEME_SUB_LEVELUP);
    resetHeaderAndBalls();
    // Entered straight from a round, whose start press already put the bet window and controls away.
    hideCaptions();

    init3DNumberPanels();
    // Must follow init3DNumberPanels, which turns the number ring at random. Stage 0 then sets
    // ring and effect to one angle; in the other order they would no longer line up.
    changeLevelUpGamePanel(0);

    Hide(BetResultWindow);
    setDiamondGameButtonEnabled(false);

    activeSubGame(Global::GEME_SUB_LEVELUP);
}

void GeneralGameUIManager::openDiamondTable() {
    countEntry(Global::GEME_SUB_DIAMOND);

    refreshHeaderAndTray();

    // Also sets the landing count back to 0, which the game's own landings then count up from.
    initHistoryBalls();

    hideTableControls(true);
    setDiamondGameButtonEnabled(false);

    init3DNumberPanels();
    Hide(BetWindow);
    Hide(BetResultWindow);

    activeSubGame(Global::GEME_SUB_DIAMOND);
}

// Only the first and last stages change the wheel; for those between, the early return leaves both
// effect and ring angle as they were.
void GeneralGameUIManager::changeLevelUpGamePanel(int32_t stage) {
    int32_t effect = 0;
    if (stage == 0)
        effect = kFirstStageEffect;
    else if (stage == LevelUPGameUIManager::LAST_STAGE)
        effect = kLastStageEffect;
    else
        return;
    // The draw picks a whole number of 30-degree steps, so -2 gives -60 degrees. Effect and ring
    // share this one value, as two separate draws would set them apart.
    const float angle = 30.0f * static_cast<float>(Services::Random().Range(-5, 5));
    if (effect < static_cast<int32_t>(RouletteEffects.size()) && RouletteEffects[effect])
        RouletteEffects[effect]->localEulerAngles = {0, angle, 0};
    if (RouletteNumberPanel) RouletteNumberPanel->localEulerAngles = {0, angle, 0};
    // Shown after it has been turned, and with every other effect hidden first.
    initRouletteEffect(effect);
}

// ---- the way back ----

Sequence GeneralGameUIManager::playFinishCaption() {
    // The sequence finishes only when the caption is hidden again, so a caller that awaits it goes
    // on 1.2 seconds later with a clear screen.
    PlayCaption(FinishTextSprite);
    co_await Wait(1.2f);
    Hide(FinishTextSprite);
}

void GeneralGameUIManager::offer(int32_t adKind) {
    // Stored before the window opens, so the kind of offer is already known while it shows.
    advert_state = adKind;
    showAdvertiseWindow();
}

// Reading the flag also clears it: the first call after a paid offer returns true, the next
// returns false.
bool GeneralGameUIManager::takePaidExtraBalls() { return std::exchange(isEndAdvertise, false); }

bool GeneralGameUIManager::enterEggChanceWhenTrayFull() {
    if (!checkEggChance()) return false;
    // Saved before entry because OnApplicationPause skips its save while the egg chance or jackpot
    // game is the current one.
    wallet().Save();
    initEggChanceGame();
    return true;
}

void GeneralGameUIManager::backToNormalTable() {
    // Set before init(), which would otherwise run with the chance game still current.
    profile().CurrentGameID = Global::GEME_NORMAL;
    init();
}

// ---- sound ----

void GeneralGameUIManager::playChanceMusic(ChanceMusic music) {
    // The jackpot game has two clips: entry 0 for play and entry 1 once it is won.
    switch (music) {
        case ChanceMusic::EggChance:
            playBackground(bgAudioSource, eggchance_ac_bg);
            break;
        case ChanceMusic::Jackpot:
            playBackground(bgAudioSource, jackpot_ac_bg[0]);
            break;
        case ChanceMusic::JackpotWon:
            playBackground(bgAudioSource, jackpot_ac_bg[1]);
            break;
        case ChanceMusic::LevelUp:
            playBackground(bgAudioSource, levelup_ac_bg);
            break;
        case ChanceMusic::BingoChanceOpening:
            playBackground(bgAudioSource, bingochance_ac_Startbg);
            break;
        case ChanceMusic::BingoChance:
            playBackground(bgAudioSource, bingochance_ac_bg);
            break;
    }
}

// Effects play on their own source as one-shots, so the background clip keeps looping beneath
// them.
void GeneralGameUIManager::playChanceSound(ChanceSound sound) {
    switch (sound) {
        case ChanceSound::EggChanceStart:
            playEggChanceStartSnd();
            break;
        case ChanceSound::EggChanceJackpot:
            playEggChanceJackpotSnd();
            break;
        case ChanceSound::JackpotStart:
            playJackpotStartSnd();
            break;
        case ChanceSound::JackpotRemain:
            playJackpotremainSnd();
            break;
        case ChanceSound::BingoChanceStart:
            if (effAudioSource) effAudioSource->PlayOneShot(bingochance_ac_starteff);
            break;
    }
}

void GeneralGameUIManager::playEggChanceStartSnd() {
    if (effAudioSource) effAudioSource->PlayOneShot(eggchance_ac_starteff);
}

void GeneralGameUIManager::playEggChanceJackpotSnd() {
    if (effAudioSource) effAudioSource->PlayOneShot(eggchance_ac_jackpoteff);
}

void GeneralGameUIManager::playJackpotStartSnd() {
    if (effAudioSource) effAudioSource->PlayOneShot(jackpot_ac_starteff);
}

void GeneralGameUIManager::playJackpotremainSnd() {
    if (effAudioSource) effAudioSource->PlayOneShot(jackpot_ac_remaineff);
}

}  // namespace eggspin
