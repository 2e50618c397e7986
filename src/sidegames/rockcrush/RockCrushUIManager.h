#pragma once
// The RockCrush table of a normal round: a 6 x 6 field of numbered rocks and
// ten items through which a bulldozer digs. Every landed number queues one
// trip to that number's rock along an L-shaped path; the cells it enters are
// dug out, and the items found on the way pay coins, fire rockets along a row
// or column, set off bombs, hand out the egg or win the present. After each
// trip the field falls down onto the bulldozer and the bottom of the field.
#include <array>
#include <cstdint>

#include "platform/Math.h"
#include "platform/Sequence.h"
#include "sidegames/SideGameTable.h"

namespace eggspin {

class Label;
class SceneObject;
class Sprite;

class RockCrushUIManager : public SideGameTable {
public:
    static constexpr const char* TypeName = "RockCrushUIManager";

    static constexpr int32_t ROWS = 6;
    static constexpr int32_t COLS = 6;
    static constexpr int32_t CELL_COUNT = ROWS * COLS;
    static constexpr int32_t BALL_BUFFER_SIZE = 8;
    static constexpr int32_t ITEM_COUNT = 10;  // egg, present, four coins, two bombs, two rockets

    // Pacing of a trip, in game time.
    static constexpr float POLL_SECONDS = 0.001f;
    static constexpr float HOP_SECONDS = 0.2f;
    static constexpr float BLINK_SECONDS = 0.2f;
    static constexpr float BLINK_HOLD_SECONDS = 0.8f;
    static constexpr float BLAST_WAIT_SECONDS = 2.0f;
    static constexpr float COIN_WAIT_SECONDS = 2.0f;
    static constexpr float SPECIAL_HIDE_SECONDS = 1.0f;
    static constexpr float NOTICE_SECONDS = 1.0f;

    // How far the flying rockets travel from their start anchors.
    static constexpr Vec3 HROCKET_FLIGHT{-1080, 0, 0};
    static constexpr Vec3 VROCKET_FLIGHT{0, 1150, 0};
    // A bomb's blast particles are made for a larger scale; sizes from 1 up are brought down by this.
    static constexpr float BLAST_SIZE_FACTOR = 0.0667f;

    enum class Heading { Left, Right, Up, Down };
    // The bulldozer's rotation for each heading.
    static Vec3 HeadingRotation(Heading heading);

    // The parts of one cell of the field, wired by the scene builder.
    struct Cell {
        SceneObject* BG = nullptr;
        SceneObject* Number = nullptr;
        Label* NumberLabel = nullptr;
        SceneObject* Bomb = nullptr;
        SceneObject* Effect = nullptr;  // the bomb's blast
        SceneObject* Coin = nullptr;
        Label* CoinLabel = nullptr;  // "Coin/Label"
        SceneObject* Rocket = nullptr;
        SceneObject* Egg = nullptr;
        Sprite* EggSprite = nullptr;
        SceneObject* Present = nullptr;
    };

    // ---- scene references (wired by the scene builder) ----
    std::array<SceneObject*, CELL_COUNT> NumberObjSet{};  // row order; "BG", "Number", "Bomb", "Coin", ...
    std::array<Cell, CELL_COUNT> cells{};                 // the parts of NumberObjSet[i]
    SceneObject* Buldozel = nullptr;                      // position tween
    SceneObject* HRocket = nullptr;                       // position tween, particles "Effect"
    SceneObject* VRocket = nullptr;
    std::array<SceneObject*, ROWS> HRocketPos{};  // the row rocket's start, one per row
    std::array<SceneObject*, COLS> VRocketPos{};  // the column rocket's start, one per column
    Label* BetBonusLb = nullptr;
    SceneObject* BingoWinNotice = nullptr;  // "Coins/Value", scale tween
    Label* BingoWinCoins = nullptr;         // its "Coins/Value"
    SceneObject* BingoObj = nullptr;
    SceneObject* MainView = nullptr;  // alpha tween

    // ---- the table's state ----
    int32_t nBuldozelRow = 0;
    int32_t nBuldozelCol = COLS - 1;
    Heading heading = Heading::Left;
    int32_t nShowEggLevel = Global::EGG_WHITE;
    bool isPresent = false;
    int32_t nBingoCoin = 0;
    int32_t nGetItemCnt = 0;
    std::array<int32_t, BALL_BUFFER_SIZE> ballBuffer{};
    int32_t ballBufferIndex = -1;
    int32_t processBufferIndex = 0;
    bool isRocket = false;
    bool isBomb = false;

    // ---- lifecycle ----

    // ---- called by the round controller ----
    void init() override;
    void StartGame() override;
    void setHoledNumber(int32_t number) override;
    // Every cell of the field has been dug out.
    bool isCheckEmptyAll() const;

    // ---- offered to the scene ----
    void hideHRocket();
    void hideVRocket();

    // ---- the table's steps ----
    void updateNumberPanel();
    Sequence processBuldozelAction();
    // The default leg order towards (row, col): true for rows first, the path through more cells.
    bool checkMoveDirection(int32_t row, int32_t col) const;
    // The leg order the bulldozer takes: its heading decides over the default.
    bool isRowsFirst(int32_t row, int32_t col) const;
    void removeItem(int32_t row, int32_t col, bool isSpecial);
    Sequence hideNumberObject(const Cell* cell);
    void processGetAllItems();
    Sequence CheckBingoResult(int32_t coins);

    // The coins a coin cell pays at the current stake; 0 for other codes.
    int32_t prizeOfCoin(int32_t code) const;
    SceneObject* cellAt(int32_t row, int32_t col) const;
    // The parts of that cell; nullptr off the field.
    const Cell* partsAt(int32_t row, int32_t col) const;

private:
    int32_t stake() const override;
    void showStakePrizes() override;
    void turnBuldozel(Heading to);
    void parkBuldozel();
    Sequence blinkTarget(SceneObject* cell);
    Sequence hopTo(int32_t row, int32_t col);
    Sequence driveLeg(bool alongRows, int32_t direction, int32_t steps);
    void fireRocket(SceneObject* rocket, SceneObject* anchor, Vec3 flight);
    Sequence hideRocketAfterFlight(SceneObject* rocket);
    void hideRocket(SceneObject* rocket);
};

}  // namespace eggspin
