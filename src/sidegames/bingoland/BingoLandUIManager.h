#pragma once
// The BingoLand table of a normal round: shows the 5 x 5 card, marks every
// landed number, lets the player turn the four corner blocks, pays the lines
// through each landed number and hands out the eggs at the ends of the rows.
// After the third ball of a staked round it holds a 15-second think time
// before that ball is scored.
#include <array>
#include <cstdint>

#include "core/Grid.h"
#include "platform/Sequence.h"
#include "sidegames/SideGameTable.h"

namespace eggspin {

class Label;
class SceneObject;

class BingoLandUIManager : public SideGameTable {
public:
    static constexpr const char* TypeName = "BingoLandUIManager";

    // Length of the think time that the third ball of a staked round opens.
    static constexpr int32_t THINK_TIME_SECONDS = 15;
    // Distance between the two columns and the two rows of a corner block.
    static constexpr float CELL_PITCH_X = 111.0f;
    static constexpr float CELL_PITCH_Y = 112.0f;
    static constexpr float ROTATE_TWEEN_SECONDS = 0.1f;

    // The parts of one cell of the card, wired by the scene builder.
    struct Cell {
        Label* Number = nullptr;
        SceneObject* NormalBg = nullptr;
        SceneObject* BallInBg = nullptr;
        SceneObject* SelBingoBG = nullptr;
        SceneObject* IndicateBG = nullptr;
        SceneObject* IndicateSel = nullptr;  // "IndicateBG/sel", the candidate's hint ring
    };

    // ---- scene references (wired by the scene builder) ----
    SceneObject* NumberObjSet = nullptr;           // 25 cells, child k starts at (k / 5, k % 5)
    std::array<Cell, 25> cells{};                  // the parts of NumberObjSet's child k
    std::array<SceneObject*, 25> NumbersPosSet{};  // the cells' home positions
    std::array<SceneObject*, 4> RotateSet1{};      // corner-block cells: TL, TR, BL, BR
    std::array<SceneObject*, 4> RotateSet2{};
    std::array<SceneObject*, 4> RotateSet3{};
    std::array<SceneObject*, 4> RotateSet4{};
    std::array<SceneObject*, 5> EggsSet{};      // one egg holder per row, child "InitialEgg"
    std::array<SceneObject*, 5> InitialEggs{};  // the eggs in those holders
    Label* ThreeBingoLb = nullptr;
    Label* FourBingoLb = nullptr;
    Label* FiveBingoLb = nullptr;
    SceneObject* ThinkObj = nullptr;                        // countdown "TimeBg/1" .. "TimeBg/15", "DoneBtn"
    std::array<SceneObject*, THINK_TIME_SECONDS> TimeBg{};  // its digits 1 .. 15
    SceneObject* LockObj = nullptr;                         // alpha tween
    SceneObject* RotatePart = nullptr;                      // "Hand" and the turn buttons "1" .. "4"
    std::array<SceneObject*, 4> TurnButtons{};              // its buttons "1" .. "4"
    SceneObject* Hand = nullptr;                            // its pointing hand
    SceneObject* BingoObj = nullptr;                        // scale tween
    SceneObject* BingoWinNotice = nullptr;                  // "Coins/Value", scale tween
    Label* BingoWinCoins = nullptr;                         // its "Coins/Value"
    SceneObject* MainView = nullptr;                        // alpha tween

    // Lines of five paid this round (the result window celebrates them).
    int32_t fiveLines = 0;

    // ---- lifecycle ----
    void OnDisable() override;

    // ---- called by the round controller ----
    void init() override;
    void StartGame() override;
    void setHoledNumber(int32_t number) override;

    // ---- bound to the scene ----
    // Click handler of the turn buttons, named "1" .. "4".
    void onClickRotateNumber(SceneObject* part);
    void startThink(int32_t lastnumber);
    // DONE: the player has turned what they wanted; the ball is scored at once.
    void onClickThinkDone();
    // In the think time, when the corners can still be turned before the ball counts.
    bool isThinking() const { return isThinking_; }

    // ---- the table's steps ----
    void initNumberMap();
    void initEggPart();
    void initRotatePart();
    void updateEggPart();
    void updateNumberPanel();
    Sequence actionRotatePart();
    Sequence CountThinkTime(int32_t lastnumber);
    Sequence flashLock();
    // Scored on the cell the landed number holds now.
    Sequence CheckBingoResult(CellPos cell);
    Sequence checkEggWithNumber(CellPos cell);

    // The prize of one line of 3, 4 or 5 cells for the current stake; 0 for other lengths.
    int32_t prizeOfLine(int32_t length) const;
    // The corner block 1..4, or nullptr for another number.
    std::array<SceneObject*, 4>* rotateSet(int32_t part);

private:
    int32_t stake() const override;
    void showStakePrizes() override;
    void placeEgg(int32_t row);
    void startScoring(CellPos cell);
    // The think time's end, at its last second or at DONE.
    void endThink();

    bool isThinking_ = false;  // the think time holds the speed control
    int32_t thinkNumber_ = 0;  // the ball the think time holds back
};

}  // namespace eggspin
