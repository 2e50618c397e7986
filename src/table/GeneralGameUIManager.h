#pragma once
// The hub of the table: shared round state, the normal round from the start
// press through the ball waves to the payout, the door in and out of every
// chance game, the header, tray, windows, disk and menu.
//
// The operations are spread over several source files by concern:
//   GeneralGameUIManager.cpp            start-up, table reset, the round, frame tick
//   GeneralGameUIManager_Bets.cpp       bet buttons and the no-stake popup
//   GeneralGameUIManager_Results.cpp    bet result window, present draw, payout
//   GeneralGameUIManager_Progress.cpp   level, coins, diamonds, eggs, bingo time
//   GeneralGameUIManager_Launcher.cpp   balls, panels, roulette effects, history
//   GeneralGameUIManager_Controls.cpp   menu, sound, support, application pause
//   GeneralGameUIManager_Ads.cpp        offers, videos and rewards
//   GeneralGameUIManager_Host.cpp       what the games ask of the round (their hosts)
//   GeneralGameUIManager_ChanceGames.cpp where the chance games' doors (chance/<game>/) come in
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "ads/ShownVideo.h"
#include "core/ChanceHost.h"
#include "core/Global.h"
#include "core/SideGameHost.h"
#include "platform/Component.h"
#include "platform/MeshRenderer.h"
#include "table/Round.h"

namespace eggspin {

class AudioSource;
class BingoChanceDoor;
class Button;
class ChanceDoor;
class DiamondDoor;
class EggChanceDoor;
class JackPotDoor;
class LevelUpDoor;
class ColorBlastUIManager;
class Label;
class MainGameManager;
class IRandom;
class BettingError;
class FastButton;
class NormalGameManager;
class ProgressBar;
class RockCrushUIManager;
class SceneObject;
class Sprite;
class SideGameTable;
class SupportLink;
class TextureWidget;
class IAdNetwork;
class IRewardedVideo;
class IInterstitial;
struct AdReward;

class GeneralGameUIManager : public Component, public SideGameHost, public ChanceHost {
public:
    static constexpr const char* TypeName = "GeneralGameUIManager";

    // ---- the round's state: stakes, winnings, ball counts ----
    Round round;

    // ---- controller state ----
    int32_t nBetStepValue = 10;
    int32_t nMaxBalls = 8;
    bool isStartGame = false;
    int32_t advert_state = Global::AD_COIN;
    int32_t directionOfRotation = 1;
    int32_t ng_ac_bg_index = 1;
    bool isStopBGM = false;
    bool isRewarded = false;
    float Bingotime = 0;
    float pauseTime = 0;
    bool isPause = false;
    bool isPressBetUpBtn = false, isPressBetDownBtn = false, isPressBetLastDownBtn = false, isPressBetLastUpBtn = false;
    bool isEndAdvertise = false;
    bool chanceBallsFast = false;  // the speed button is out for a chance game's balls

    // ---- scene references (wired by the scene builders) ----
    std::array<SceneObject*, Global::GAME_COUNT> SubGames{};
    // The four side-game tables in the order they play a number:
    // BingoLand, Sugoroku, RockCrush, ColorBlast.
    std::array<SideGameTable*, 4> sideTables{};
    RockCrushUIManager* rockCrush = nullptr;
    NormalGameManager* selector = nullptr;  // the side-game list
    FastButton* fastButton = nullptr;       // the speed button
    BettingError* bettingError = nullptr;   // the no-stake popup
    SceneObject* Disk = nullptr;            // the turning disk (its RotateObj and Rotate1)
    ColorBlastUIManager* colorBlast = nullptr;

    Label* LevelObj = nullptr;
    ProgressBar* LevelProgress = nullptr;
    Label* CoinLabel = nullptr;
    Label* DiamondLabel = nullptr;
    std::array<SceneObject*, 5> EggObjects{};
    SceneObject* BingoTimePart = nullptr;
    Label* BingoTimeLb = nullptr;
    Button* BingoTimeBtn = nullptr;
    SceneObject* HelpButton = nullptr;
    SceneObject* CoinAdvertisePart = nullptr;

    SceneObject* StartBtn = nullptr;         // Button + position tweens 0 and 1
    SceneObject* SkipWaitBtn = nullptr;      // shown while the round only waits for its result
    SceneObject* StartTextSprite = nullptr;  // scale tween, two alpha tweens
    SceneObject* FinishTextSprite = nullptr;
    SceneObject* DiamondGameBtn = nullptr;
    SceneObject* MenuBtn = nullptr;
    SceneObject* MenuWindow = nullptr;
    // Over the menu when no browser could be opened: the support address to type in.
    SceneObject* SupportNotice = nullptr;
    SupportLink* supportLink = nullptr;
    TextureWidget* MenuSndBtn = nullptr;
    // The menu's other switches show what is set; the vibration row is there only where the device vibrates.
    Label* MenuLanguageLb = nullptr;
    Label* MenuVibrationLb = nullptr;
    Label* MenuMotionLb = nullptr;
    // REPORT A BUG: what to tell, and the way to the support page.
    SceneObject* BugReportWindow = nullptr;
    std::array<std::string, 2> MenuSndTextures{"ui_speaker_off", "ui_speaker"};

    SceneObject* BallHistoryObj = nullptr;      // position tween
    std::array<SceneObject*, 8> BallHistory{};  // each with "BallIn" and "BallIn/Number"
    // A history slot's parts, wired by the scene builder.
    struct HistorySlot {
        SceneObject* BallIn = nullptr;
        Label* Number = nullptr;
    };
    std::array<HistorySlot, 8> BallHistoryParts{};

    Label* BetLabel = nullptr;
    Label* TotalBetLabel = nullptr;  // the stakes of all four games
    SceneObject* BetWindow = nullptr;
    SceneObject* BetResultWindow = nullptr;    // "Bet/Value", "Win/Value"
    Label* BetResultBetLb = nullptr;           // its "Bet/Value"
    Label* BetResultWinLb = nullptr;           // its "Win/Value"
    SceneObject* TotalResultWindow = nullptr;  // egg sprites at "BingoLand/Egg1" ...
    // Those egg sprites: BingoLand, Sugoroku, RockCrush, ColorBlast; two each.
    std::array<std::array<Sprite*, 2>, 4> TotalResultEggs{};
    SceneObject* PresentPart = nullptr;
    // The present draw's parts, wired by the scene builder.
    struct PresentParts {
        SceneObject* Present = nullptr;
        SceneObject* Coins = nullptr;
        Label* CoinsValue = nullptr;
        SceneObject* Diamonds = nullptr;
        Label* DiamondsValue = nullptr;
        SceneObject* Eggs = nullptr;
        Sprite* EggSprite = nullptr;
    };
    PresentParts presentParts;
    Label* BingolandSide_SugorokuLb = nullptr;
    Label* BingolandSide_RockCrushLb = nullptr;
    Label* SugorokuSide_BingolandLb = nullptr;
    Label* SugorokuSide_ColorBlastLb = nullptr;
    Label* RockCrushSide_BingolandLb = nullptr;
    Label* RockCrushSide_ColorBlastLb = nullptr;
    Label* ColorBlastSide_RockCrushLb = nullptr;
    Label* ColorBlastSide_SugorokuLb = nullptr;
    Label* BingoLandTotalLb = nullptr;
    Label* SugorokuTotalLb = nullptr;
    Label* RockCrushTotalLb = nullptr;
    Label* ColorBlastTotalLb = nullptr;
    Label* ResultTotalLb = nullptr;
    Label* ResultTotalBetLb = nullptr;

    std::vector<SceneObject*> BallPosSet;
    SceneObject* BallItem = nullptr;    // ball template
    SceneObject* BallParent = nullptr;  // where launched balls live (the table)
    std::array<SceneObject*, 25> NumberPanels{};
    const Material* NormalPanelMaterial = nullptr;
    const Material* BluePanelMaterial = nullptr;
    const Material* RedPanelMaterial = nullptr;
    const Material* GreenPanelMaterial = nullptr;
    const Material* BrownPanelMaterial = nullptr;
    std::vector<SceneObject*> RouletteEffects;
    SceneObject* RouletteNumberPanel = nullptr;
    std::array<SceneObject*, 25> LEDObjects{};

    AudioSource* bgAudioSource = nullptr;
    AudioSource* effAudioSource = nullptr;
    std::array<std::string, 5> ng_ac_bg{"ng_ac_bg0", "ng_ac_bg1", "ng_ac_bg2", "ng_ac_bg3", "ng_ac_bg4"};
    std::string eggchance_ac_bg = "eggchance_ac_bg";
    std::string eggchance_ac_starteff = "eggchance_ac_starteff";
    std::string eggchance_ac_jackpoteff = "eggchance_ac_jackpoteff";
    std::array<std::string, 2> jackpot_ac_bg{"jackpot_ac_bg0", "jackpot_ac_bg1"};
    std::string jackpot_ac_starteff = "jackpot_ac_starteff";
    std::string jackpot_ac_remaineff = "jackpot_ac_remaineff";
    std::string levelup_ac_bg = "levelup_ac_bg";
    std::string bingochance_ac_Startbg = "bingochance_ac_Startbg";
    std::string bingochance_ac_bg = "bingochance_ac_bg";
    std::string bingochance_ac_starteff = "bingochance_ac_starteff";

    SceneObject* AdvertiseEggchance = nullptr;
    SceneObject* AdvertiseJackpot = nullptr;
    SceneObject* AdvertiseCoin = nullptr;
    SceneObject* AdvertiseBingochance = nullptr;
    IRewardedVideo* rewardBasedVideo = nullptr;
    IInterstitial* interstitialAd = nullptr;
    // The ad network, set by the session before the first frame (nullptr: no ads at all).
    IAdNetwork* adNetwork = nullptr;
    // The rewarded video on screen: its reward is paid once and its close handled once.
    ShownVideo shownVideo;

    std::string supportUrl;

    // ---- lifecycle ----
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // ---- the round ----
    void init();
    void activeSubGame(int32_t gameID);
    void onClickStartBtn();
    // SKIP: what only waits (the pause before the result window) runs by in a blink.
    void onClickSkipWait();
    static constexpr float kSkipScale = 16.0f;
    void StartGame();
    void onHoledBall(int32_t number, int32_t index);
    // The landings the balls reported in this physics step, played in the order they came.
    void takeLandings();
    Sequence ActiveStartActions();
    // The round's balls as one sequence: three; two more once three have landed (later
    // while BingoLand thinks); three more once five have; the finish once all eight are in.
    Sequence PlayBallWaves();
    Sequence UntilLanded(int32_t balls);
    Sequence ActiveFinishActions();
    void ShootBallLogic1();
    void ShootBallLogic2();
    void ShootBallLogic3();
    void onEndGame();
    void playNgBgAudio();

    // ---- bets ----
    void initBetWindows();
    // The side-game list: the controller reads the game in front and follows each change.
    void attachSelector(NormalGameManager& list);
    // The selector has brought another side game to the front: its stake, or its winnings in a round.
    void onSideGameCentred();
    void refreshBetWindow();
    void showTotalStake();
    void onClickBetUpBtn();
    void onClickBetDownBtn();
    void onClickBetLastUpBtn();
    void onClickBetLastDownBtn();
    void onPressBetUpBtn();
    void onPressBetDownBtn();
    void onPressBetLastUpBtn();
    void onPressBetLastDownBtn();
    void onReleaseBetUpBtn();
    void onReleaseBetDownBtn();
    void onReleaseBetLastUpBtn();
    void onReleaseBetLastDownBtn();
    Sequence onBetUpBtn();
    Sequence onBetDownBtn();
    Sequence onBetLastUpBtn();
    Sequence onBetLastDownBtn();
    void OpenBettingError();

    // ---- results and payout ----
    void showBetResultWindow();
    Sequence CheckPresentResult();
    void showTotalResultWindow();
    void initPresentUI();

    // ---- level, eggs, bingo time ----
    bool checkLevelUP();
    // Level, coins, diamonds and the egg tray, all at once.
    void refreshHeaderAndTray() override;
    void updateTopLevelUI();
    void updateTopCoinUI();
    void updateTopDiamondUI();
    void addEggShowList(int32_t egg_index);
    void updateBottomEggUI();
    bool checkEggChance();
    void updateBingoTime();
    void onClickTimeBingoBtn();

    // ---- balls and panels ----
    Sequence ShootBall(float delay, int32_t index);
    // Where a ball enters its launch point's share of the rail, and its starting carry speed.
    struct Course {
        float entry, speed;
    };
    Course clearCourse(IRandom& random, const SceneObject& point, const SceneObject& centre, const SceneObject& panel,
                       float templateSpeed) const;
    // Starts a wave of launches at once: (delay, launch index) per ball.
    void ShootWave(std::initializer_list<std::pair<float, int32_t>> balls);
    void ShootGeneralBall(float delay);
    void changeColor3DNumberPanel(int32_t number, int32_t ColorIndex);
    void init3DNumberPanels();
    void initRouletteEffect(int32_t index);
    void initHistoryBalls();
    void initLEDObject();

    // ---- menu, sound, application ----
    void onClickMenuBtn();
    void onClickMenuOKBtn();
    void onClickMenuSound();
    void onClickMenuBugReport();
    void onClickMenuSupport();
    void onClickMenuLanguage();
    void onClickMenuVibration();
    void onClickMenuReduceMotion();
    void onClickBugReportSend();
    void closeBugReport();
    void OnApplicationPause(bool paused);
    void OnApplicationFocus(bool focused);

    // ---- chance games: each one's door (chance/<game>/) holds its entry, waves and exit ----
    // The doors by game identifier (wired by the scene builder).
    std::array<ChanceDoor*, Global::GAME_COUNT> doors{};
    LevelUpDoor* levelUpDoor = nullptr;
    EggChanceDoor* eggChanceDoor = nullptr;
    JackPotDoor* jackPotDoor = nullptr;
    BingoChanceDoor* bingoChanceDoor = nullptr;
    DiamondDoor* diamondDoor = nullptr;

    // Where the round opens each chance game.
    void initLevelUpGame();
    void initEggChanceGame();
    // From the egg chance, the jackpot pays on the tray's eggs; from the bingo chance, on a fixed base.
    void initJackPotGame(bool fromBingoChance);
    void initJackPotGame() { initJackPotGame(false); }
    void initBingoChanceGame();
    void initDiamondGame();
    // The disk's look for the level-up game's first and last stages.
    void changeLevelUpGamePanel(int32_t stage);
    void playEggChanceStartSnd();
    void playEggChanceJackpotSnd();
    void playJackpotStartSnd();
    void playJackpotremainSnd();

    // ---- advertising ----
    void CallbackAdTT();
    void RequestInterstitial();
    void RequestRewardedVideo();
    void updateAdsUI(bool adsReady);
    void showAdvertiseWindow();
    void showGoogleAdvertisement();
    void closeAdvertiseWindow();
    void checkAdvertiseCoinTime(bool isActive);
    void showAdvertiseCoinAnyTime();
    void LoadFirstestAd(int32_t status);
    // Network events, handed to the main thread before they run.
    void HandleRewardBasedVideoLoaded();
    void HandleRewardBasedVideoFailedToLoad(const std::string& message);
    void HandleRewardBasedVideoOpened();
    void HandleRewardBasedVideoStarted();
    void HandleRewardBasedVideoRewarded(const AdReward& reward);
    void HandleRewardBasedVideoClosed();
    void HandleRewardBasedVideoLeftApplication();
    void IHandleOnAdLoaded();
    void IHandleOnAdFailedToLoad(const std::string& message);
    void IHandleOnAdOpened();
    void IHandleOnAdClosed();
    void IHandleOnAdLeavingApplication();
    Sequence THandleRewardBasedVideoFailedToLoad();
    Sequence THandleRewardBasedVideoRewarded();
    Sequence THandleRewardBasedVideoClosed();
    Sequence strangeProc();

    // ---- what the games ask of the round ----
    int32_t stakeOf(int32_t gameID) const override;
    bool isRoundRunning() const override { return isStartGame; }
    int32_t landedBalls() const override { return round.nCurrentBallIndex; }
    int32_t launchedBalls() const override { return round.nLunchedBalls; }
    int32_t winningsOf(int32_t gameID) const override;
    MainGameManager& profile() const override;
    Wallet& wallet() override;
    void addWinnings(int32_t gameID, int32_t coins) override;
    void addWinningsShownLater(int32_t gameID, int32_t coins) override;
    void setWinnings(int32_t gameID, int32_t coins) override;
    void showWinnings() override { showBetResultWindow(); }
    void addEgg(int32_t kind) override { addEggShowList(kind); }
    void refreshEggTray() override { updateBottomEggUI(); }
    void refreshCoins() override { updateTopCoinUI(); }
    void refreshDiamonds() override { updateTopDiamondUI(); }
    void colorPanel(int32_t number, int32_t colorIndex) override { changeColor3DNumberPanel(number, colorIndex); }
    void showRouletteEffect(int32_t index) override { initRouletteEffect(index); }
    void showLevelUpPanels(int32_t stage) override { changeLevelUpGamePanel(stage); }
    void bringToFront(int32_t gameID) override;
    void pauseFastMode(bool pause) override;
    void thinkTimeCutShort() override;
    // The second wave's first ball comes this long after BingoLand's think time.
    static constexpr float kAfterThink = 2.0f;
    void launchChanceBalls(int32_t gameID) override;
    // The speed button while a chance game's balls roll; closed once the last has landed.
    void offerFastMode();
    void endFastMode();
    void launchBall(float delay, int32_t index) override;
    void chanceGameOver(int32_t gameID) override;
    void playChanceSound(ChanceSound sound) override;
    void playChanceMusic(ChanceMusic music) override;
    void openChanceTable(int32_t gameID, ChanceEntry entry) override;
    void openLevelUpTable() override;
    void openDiamondTable() override;
    void startJackPot(bool fromBingoChance) override { initJackPotGame(fromBingoChance); }
    void removeBalls() override;
    void stopLaunches() override { StopAllSequences(); }
    Sequence playFinishCaption() override;
    void offer(int32_t adKind) override;
    bool takePaidExtraBalls() override;
    bool goOnToEggChance() override { return enterEggChanceWhenTrayFull(); }
    void backToNormalTable() override;

    // For tests and the bot: which chance-game entries were reached.
    struct EntryCounts {
        int rounds = 0;  // normal rounds started
        int levelUp = 0, eggChance = 0, bingoChance = 0, jackpot = 0, diamond = 0;
    } entered;

    // The ring of panels' turn about the vertical axis on the table, 0..360 degrees.
    float ringAngle() const;
    // The ring's turn when the last START was pressed or the last chance game began:
    // what a player could have timed.
    float diskAngleAtStart = 0;
    // The disk's turn in degrees per second, with its direction (positive: the way balls are carried).
    float diskTurnSpeed() const;
    // The starting carry speed that ends the carry where the roll takes a ball starting at
    // `ballDegrees` about the centre into `panel`'s pocket, after `extraTurns` more turns.
    float carrySpeedToPocket(float templateSpeed, float ballDegrees, const SceneObject& centre,
                             const SceneObject& panel, int extraTurns = 0) const;
    // How far on (degrees, seen from the disk) a ball rolls from the end of its carry to its
    // pocket, with the disk turning the ball's way and against it; measured on the table.
    static constexpr float kRollDriftWithTurn = 12;
    static constexpr float kRollDriftAgainstTurn = -119;
    // How far apart (beyond touching) a launched ball's course keeps from the balls on their way:
    // across the track the lanes are sure, along it the roll is foreseen to within a few degrees.
    static constexpr float kCourseMarginAcross = 0.02f;
    static constexpr float kCourseMarginAlong = 0.4f;

private:
    // The door of a chance game; logged when there is none.
    ChanceDoor* doorOf(int32_t gameID) const;
    void countEntry(int32_t gameID);
    // Shows a chance game's table through its door (from activeSubGame).
    void EnterChanceTable(int32_t gameID);
    // The per-ball call and ball-count actions of the chance game on the table.
    void ChanceGameLanding(int32_t gameID, int32_t number);
    // Pays a reported video reward (from the frame tick).
    void StartRewardSequence();
    // The pure waits of the finish: SKIP is offered, and ending one puts the pace back.
    void beginSkippableWait();
    void endSkippableWait();
    bool skippingWait_ = false;
    // The settings just changed, saved at once (but never the eggs a chance game has in play).
    void saveSettings();
    // The egg chance and jackpot keep eggs in memory that the save already spent:
    // saving the whole profile then would give them back to a player who quits.
    bool eggsInPlay() const;
    void refreshMenuSwitches();
    void hideAllAdvertiseWindows();
    // The offer window of an ad kind (none for the game-end and free-coin kinds).
    SceneObject* offerWindow(int32_t kind) const;
    std::array<SceneObject*, 4> offerWindows() const;
    void ClickBet(int32_t step, bool up);
    // The bet buttons are inert from the start press until the table is reset.
    bool stakesFixed() const { return isStartGame; }
    void stopBetHolds();
    void pressBet(bool& held, const char* repeat, Sequence (GeneralGameUIManager::*sequence)());
    void releaseBet(bool& held, const char* repeat);
    void SetStartButtonEnabled(bool on);
    bool startButtonEnabled() const;

    // Steps the chance-game entries share with each other and with the table reset.
    // Header and tray up to date; ball history and launch count back to zero.
    void resetHeaderAndBalls();
    // The normal table's controls make way: bingo time, help, the free-coin button
    // (where the game asks for it), the start button and both captions.
    void hideTableControls(bool hideFreeCoinButton);
    // Plain panels, no bet windows, no diamond button; then the game itself.
    void openChanceGame(int32_t gameID);
    void hideCaptions();
    void setDiamondGameButtonEnabled(bool on);
    // The normal table's look: roulette effect 6 or 4, even chance.
    int32_t drawTableRouletteEffect();
    // A full egg tray leads on to the egg chance, the profile saved first; false otherwise.
    bool enterEggChanceWhenTrayFull();
    // The side game the selector has in front (BingoLand while there is no selector).
    int32_t centredGame() const;
    // Each side game's view shows its two neighbours' winnings.
    void showNeighbourWinnings();
};

}  // namespace eggspin
