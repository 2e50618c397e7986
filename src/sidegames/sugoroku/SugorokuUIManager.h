#pragma once
// The Sugoroku table of a normal round: a bus on a track of three lines of
// squares, from the outer loop (Line1) to the innermost line (Line3). Every
// landed number moves the bus 1 to 5 squares; prize squares pay a share of
// the stake, "In" and "Out" squares take the bus a line inwards or outwards,
// and the egg waits on Line3 square 1. Moves of the one bus run one after the
// other: a number that lands during a move waits for it to end.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/Math.h"
#include "platform/Sequence.h"
#include "sidegames/SideGameTable.h"

namespace eggspin {

class Label;
class SceneObject;

class SugorokuUIManager : public SideGameTable {
public:
    static constexpr const char* TypeName = "SugorokuUIManager";

    static constexpr int32_t LINE1 = 0;  // the outer loop
    static constexpr int32_t LINE2 = 1;
    static constexpr int32_t LINE3 = 2;       // the innermost line, with the egg
    static constexpr int32_t EGG_SQUARE = 1;  // of Line3
    static constexpr float HIGHLIGHT_SECONDS = 0.8f;
    static constexpr float HOP_SECONDS = 0.2f;
    // How far the bus swings below or above the innermost squares as it goes round them.
    static constexpr float LINE3_DETOUR = 50.0f;
    static constexpr float EGG_CHECK_DELAY = 0.001f;
    static constexpr float NOTICE_SECONDS = 1.0f;
    // A round lands eight balls; the table keeps that many moves in order.
    static constexpr int32_t MAX_MOVES_PER_ROUND = 8;

    // A square of the track: line 0..2 and its index in walking order.
    struct Square {
        int32_t line = LINE1;
        int32_t index = 0;
        bool operator==(const Square&) const = default;
    };

    // ---- scene references (wired by the scene builder) ----
    // The squares of each line in walking order; each has two alpha tweens (blink, fade back).
    std::vector<SceneObject*> Line1, Line2, Line3;
    SceneObject* BusItem = nullptr;         // position tween
    SceneObject* EggsSet = nullptr;         // the egg sprite; position tween and alpha tweens
    SceneObject* BingoWinNotice = nullptr;  // "Coins/Value", scale tween
    Label* BingoWinCoins = nullptr;         // its "Coins/Value"
    SceneObject* BingoObj = nullptr;
    SceneObject* MainView = nullptr;  // alpha tween

    // ---- where the bus is ----
    int32_t nCurrentLine = LINE1;
    int32_t nCurrentIndex = 0;

    // ---- lifecycle ----

    // ---- called by the round controller ----
    void init() override;
    void StartGame() override;
    void setHoledNumber(int32_t number) override;

    // ---- the table's steps ----
    void initEggPart();
    Sequence updateEggPart();
    Sequence actionMoveBus(int32_t number);
    void updateBetResult();
    Sequence checkEggWithPosition();
    Sequence CheckBingoResult(int32_t nGetCoin);

    // ---- the track's rules ----
    // Squares a landed number moves the bus: 1 for 1..5, 2 for 6..10, ... 5 for 21..25.
    static int32_t stepsOfNumber(int32_t number);
    // The stake share a move ending on the square pays, when it is a prize square.
    static std::optional<float> prizeShareOf(Square square);
    // That share of the current Sugoroku stake, cut towards zero.
    int32_t prizeOf(float share) const;
    // Where an "In" or "Out" square takes the bus.
    static std::optional<Square> junctionOf(Square square);
    // The name the scene gives the square: "In", "Out" or empty.
    static const char* junctionName(Square square);

    // ---- the scene's track ----
    const std::vector<SceneObject*>& squaresOf(int32_t line) const;
    SceneObject* squareAt(Square square) const;
    // Where the bus stands on a square: the square's position plus its line object's.
    Vec3 squarePosition(Square square) const;
    bool isBusOn(Square square) const;
    // Whether a move is playing or waiting to play.
    bool isBusMoving() const;
    // Numbers of this round taken in, played or waiting.
    int32_t queuedMoves() const { return nQueuedCount; }

private:
    int32_t stake() const override;
    void showStakePrizes() override;
    Sequence playQueuedMoves();
    Sequence hop(Vec3 target, float seconds);
    void putBusOn(Square square);
    void resetSquares();

    // The landed numbers of the round in order; moves play them one at a time.
    std::array<int32_t, MAX_MOVES_PER_ROUND> nQueuedNumbers{};
    int32_t nQueuedCount = 0;
    int32_t nPlayedCount = 0;
    SequenceHandle moveRunner_;
};

}  // namespace eggspin
