#pragma once
// The bingo chance table: a 3 x 3 card with a free centre, twenty-five balls
// (thirty after a paid offer), every completed line counted; the prize depends
// on the number of lines at the end, and all eight lead into the jackpot.
// The round launches the balls and calls in at fixed ball counts.
#include <array>
#include <cstdint>
#include <vector>

#include "chance/bingochance/BingoChanceEngine.h"
#include "platform/Component.h"

namespace eggspin {

class Label;
class ChanceHost;
class SceneObject;

class BingoChanceManager : public Component {
public:
    static constexpr const char* TypeName = "BingoChanceManager";

    static constexpr int32_t CARD_CELLS = 9;
    static constexpr int32_t CENTRE_CELL = 4;
    static constexpr int32_t ALL_LINES = 8;
    static constexpr int32_t BALLS = 25;
    static constexpr int32_t BALLS_WITH_OFFER = 30;

    int32_t totalLines = 0;
    // Coins paid for 0..7 lines; entry 8 is never paid (eight lines go to the jackpot).
    std::array<int32_t, ALL_LINES + 1> lineValues{};
    // The card: its numbers, marks and reach cells, dealt anew for each game.
    BingoChanceEngine engine;

    // ---- scene references (wired by the scene builder) ----
    ChanceHost* host = nullptr;
    SceneObject* NumberObjSet = nullptr;  // 9 cells, child i = (i / 3, i % 3): "Number", "Mark", "Star"
    // The parts of one cell of the card, wired by the scene builder.
    struct Cell {
        SceneObject* Number = nullptr;
        Label* NumberLabel = nullptr;
        SceneObject* Mark = nullptr;
        SceneObject* Star = nullptr;
    };
    std::array<Cell, CARD_CELLS> cells{};  // the parts of NumberObjSet's child i
    std::array<SceneObject*, 3> HLines{};
    std::array<SceneObject*, 3> VLines{};
    SceneObject* HVLine = nullptr;
    SceneObject* VHLine = nullptr;
    SceneObject* BingoMark = nullptr;        // scale tween
    SceneObject* BingoWinNotice = nullptr;   // "Coins/Value", scale tween
    Label* BingoWinCoins = nullptr;          // its "Coins/Value"
    SceneObject* JackpotNotice = nullptr;    // scale tween
    SceneObject* StartTextSprite = nullptr;  // scale tween, two alpha tweens
    Label* BallCntLabel = nullptr;
    Label* BallTagetLabel = nullptr;

    BingoChanceManager();

    void Update() override;

    // ---- called by the round controller ----
    void init();
    void onHoledBall(int32_t number);
    bool isGotoJackPotGame() const { return totalLines > ALL_LINES - 1; }
    // The result and the hand-back; also the ad flow's way out of the offer.
    void onEndGame();
    void showTotalBingo();

    // ---- the table's steps ----
    void HideAllLines();
    void initNumberMap();
    void updateNumberPanel();
    Sequence startAction();
    // Shows the lines a ball's mark completed (found as it landed) after the 1.2 s mark,
    // counts them and shows the prize reached.
    Sequence CheckBingoResult(std::vector<SceneObject*> lines);
    Sequence startEndAction();
    Sequence startShowTotalBingo();
    // The hand-back: the countdown starts again, then the round goes on to the jackpot
    // or back to the normal table.
    void BingoChanceGameEnd();
    void playBingoChanceStartSnd();

    // The prize reached with this many lines (0 for counts off the table).
    int32_t prizeOfLines(int32_t lines) const;

private:
    SceneObject* lineOverlay(int32_t kind, int32_t row, int32_t col) const;
    std::vector<SceneObject*> linesCompletedBy(int32_t number) const;
};

}  // namespace eggspin
