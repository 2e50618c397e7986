// The level-up game's door: entry after a level rise, the disk turns of the
// first and last stages, and the hand-back (or on to the egg chance).
#include "chance/LevelUPGameUIManager.h"
#include "core/Caption.h"
#include "core/MainGameManager.h"
#include "platform/AudioSource.h"
#include "platform/SceneOps.h"
#include "platform/Services.h"
#include "table/GeneralGameUIManager.h"

namespace eggspin {
namespace {

// Runs the level-up game's entry, its disk turns and its hand-back. Entry resets the table, sets
// up the first stage and activates the sub-game. Landings go straight to the table object, with no
// ball count tested here. LevelUpGameEnd clears the balls and starts the closing sequence, which
// leads on to the egg chance when the tray is full and otherwise restores the normal table and
// saves.
constexpr int32_t kFirstStageEffect = 2;
constexpr int32_t kLastStageEffect = 7;

LevelUPGameUIManager* levelUpTable(const GeneralGameUIManager& c) {
    SceneObject* o = c.SubGames[Global::GEME_SUB_LEVELUP];
    return o ? o->GetComponent<LevelUPGameUIManager>() : nullptr;
}

}  // namespace

void GeneralGameUIManager::initLevelUpGame() {
    ++entered.levelUp;
    resetHeaderAndBalls();
    // Entered straight from a round, whose start press already put the bet window and controls away.
    hideCaptions();

    init3DNumberPanels();
    // Has to follow init3DNumberPanels, which turns the number disk at random. Stage 0 then sets
    // the disk and its effect to one shared angle; in the other order they would no longer match.
    changeLevelUpGamePanel(0);

    Hide(BetResultWindow);
    setDiamondGameButtonEnabled(false);

    activeSubGame(Global::GEME_SUB_LEVELUP);
    playLvUPBgAudio();
}

void GeneralGameUIManager::enterLevelUpTable() {
    if (LevelUPGameUIManager* table = levelUpTable(*this))
        table->init();
    else
        Services::Log().Error("scene: no level-up table");
}

// Only stage 0 and the last stage change the disk. Any stage between them returns early and keeps
// the effect and angle already set.
void GeneralGameUIManager::changeLevelUpGamePanel(int32_t stage) {
    int32_t effect = 0;
    if (stage == 0)
        effect = kFirstStageEffect;
    else if (stage == LevelUPGameUIManager::LAST_STAGE)
        effect = kLastStageEffect;
    else
        return;
    // One draw serves both objects, so the effect and the number disk stay aligned. A draw of 3
    // turns both to 90 degrees.
    const float angle = 30.0f * static_cast<float>(Services::Random().Range(-5, 5));
    if (effect < static_cast<int32_t>(RouletteEffects.size()) && RouletteEffects[effect])
        RouletteEffects[effect]->localEulerAngles = {0, angle, 0};
    if (RouletteNumberPanel) RouletteNumberPanel->localEulerAngles = {0, angle, 0};
    initRouletteEffect(effect);
}

void GeneralGameUIManager::playLvUPBgAudio() {
    if (!bgAudioSource) return;
    bgAudioSource->clip = levelup_ac_bg;
    bgAudioSource->loop = true;
    bgAudioSource->Play();
}

void GeneralGameUIManager::onLevelUpLanding(int32_t number) {
    if (LevelUPGameUIManager* table = levelUpTable(*this)) table->onHoledBall(number);
}

void GeneralGameUIManager::LevelUpGameEnd() {
    removeBalls();
    StartSequence(ActiveEndLevelUp(), "ActiveEndLevelUp");
}

Sequence GeneralGameUIManager::ActiveEndLevelUp() {
    co_await Wait(0.5f);
    PlayCaption(FinishTextSprite);
    co_await Wait(1.2f);
    Hide(FinishTextSprite);
    co_await Wait(1.0f);

    // The tray is checked after the finish caption, 2.7 seconds in. When the egg chance takes
    // over, the sequence must stop here, or init would set up the normal table over it; the helper
    // has already saved.
    if (enterEggChanceWhenTrayFull()) co_return;
    MainGameManager& p = profile();
    p.CurrentGameID = Global::GEME_NORMAL;
    init();
    p.SavePlayerInfo();
}

}  // namespace eggspin
