#pragma once
// The ColorBlast table of a normal round. It buffers the landed numbers and
// plays them in steps on the 9 x 7 board: the first three together, then one
// by one. A step removes the numbered pieces, sets off the bomb chains, brings
// the waiting bombs back, lets the pieces fall and pops same-coloured
// neighbours until none are left, then pays the emptied columns. After the
// eighth number's step it hands out its eggs and, 3 s later, reports finished.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/Sequence.h"
#include "sidegames/SideGameTable.h"
#include "sidegames/colorblast/ColorBlastEngine.h"

namespace eggspin {

class Label;
class SceneObject;
class Sprite;

class ColorBlastUIManager : public SideGameTable {
public:
    static constexpr const char* TypeName = "ColorBlastUIManager";

    using BlastHit = ColorBlastEngine::BlastHit;

    static constexpr int32_t BALL_COUNT = 8;  // landed numbers in one round
    static constexpr int32_t CELL_COUNT = ColorBlastEngine::ROWS * ColorBlastEngine::COLS;
    // The fall animation moves a piece one row per 64 units.
    static constexpr float ROW_PITCH = 64.0f;
    static constexpr float STEP_DELAY = 0.2f;
    static constexpr float POLL_SECONDS = 0.001f;
    static constexpr float MARKER_WAIT = 0.5f;
    static constexpr float BLAST_WAIT = 1.0f;
    static constexpr float POP_FADE_SECONDS = 0.3f;
    static constexpr float LABEL_FLIGHT_SECONDS = 0.2f;
    static constexpr float BOMB_EFFECT_SECONDS = 1.0f;
    static constexpr float ODD_EFFECT_SECONDS = 3.0f;
    static constexpr float FINISH_WAIT = 3.0f;

    // The parts of one cell of the board, wired by the scene builder.
    struct Cell {
        SceneObject* BG = nullptr;  // the piece: its pulse (scale) and pop (alpha) tweens
        Sprite* BGSprite = nullptr;
        SceneObject* Number = nullptr;
        Label* NumberLabel = nullptr;
        SceneObject* Hit = nullptr;      // the landed marker
        SceneObject* Lichi = nullptr;    // behind a bomb that would open a column
        SceneObject* All = nullptr;      // behind a bomb that would clear the board
        SceneObject* bombeff = nullptr;  // the glow of a special bomb
    };

    // ---- scene references (wired by the scene builder) ----
    SceneObject* NumberObjSet = nullptr;                        // 63 cells, child i = (i / 7, i % 7)
    std::array<Cell, CELL_COUNT> cells{};                       // the parts of NumberObjSet's child i
    SceneObject* TopBombObjSet = nullptr;                       // 7 holders, child c above column c, each with "Number"
    std::array<Label*, ColorBlastEngine::COLS> holderLabels{};  // their "Number" labels
    SceneObject* BombTemplate = nullptr;    // flying bomb with a "Number" label; copies go under its parent
    SceneObject* FallingCellSet = nullptr;  // falling copies of cells go here
    SceneObject* EffectSet = nullptr;       // particle and label copies go here
    SceneObject* bomb_effect = nullptr;
    SceneObject* bomb_spec_effect = nullptr;
    SceneObject* odd_effect = nullptr;
    std::array<SceneObject*, 2> EggsSet{};                                // egg slots over columns 0 and 6
    std::array<SceneObject*, 2> EggsBottomSet{};                          // their copies in the bottom bar
    std::array<SceneObject*, ColorBlastEngine::COLS> OddObjects{};        // payout labels, column tops
    std::array<SceneObject*, ColorBlastEngine::COLS> OddBottomObjects{};  // won labels, column bottoms
    SceneObject* AllNotic = nullptr;                                      // two scale tweens
    SceneObject* AllWinObject = nullptr;                                  // label of the all-clear prize
    SceneObject* BingoObj = nullptr;
    SceneObject* BingoWinNotice = nullptr;
    SceneObject* MainView = nullptr;  // fade-in alpha tween

    // ---- round state ----
    bool isFinished = false;
    std::array<int32_t, BALL_COUNT> ballBuffer{};
    int32_t ballBufferIndex = -1;
    int32_t processBufferIndex = 0;
    bool isCheckedEgg = false;

    // ---- lifecycle ----

    // ---- called by the round controller ----
    void init() override;
    void StartGame() override;
    void setHoledNumber(int32_t number) override;

    // ---- the table's steps ----
    void updateEggPart();
    void initBetLbs();
    Sequence processPanelAction();
    Sequence checkOddUI();
    void calcBetResult();
    void checkEggs();
    void checkLichiUI();
    // Redraws all 63 cells from the board.
    void updateNumberPanel();
    // The cell plain: no number, marker, reach frame or glow; its piece at rest.
    void resetItem(int32_t row, int32_t col);

    SceneObject* cellAt(int32_t row, int32_t col) const;
    // The parts of that cell; nullptr off the board.
    const Cell* partsAt(int32_t row, int32_t col) const;
    SceneObject* holderAt(int32_t col) const;

private:
    int32_t stake() const override;
    void showStakePrizes() override;
    Sequence playBlastChain(std::vector<BlastHit> wave);
    Sequence returnWaitingBombs();
    Sequence playCascades();
    Sequence destroyAfter(SceneObject* copy, float seconds);

    void initCells();
    void initOddLabels();
    void hideHolders();
    void showWaitingHolders();
    // Starts the fall of every piece with holes below it; true when any falls.
    bool playFallAnimation();
    void flyBombToHolder(SceneObject* cell, int32_t col, int32_t number);
    void flyWaitingBombsHome();
    void flyBomb(SceneObject* from, SceneObject* to, int32_t number);
    void playEffect(SceneObject* effectTemplate, SceneObject* at, float lifetime);
    void awardEggsOnce();
    void showAllClearNotice();
    // Takes off what a round cut short left behind: flying, falling and effect copies.
    void clearCopies();
};

}  // namespace eggspin
