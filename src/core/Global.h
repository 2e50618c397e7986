#pragma once
// Identifiers and constant tables that every table of the game shares.
#include <array>
#include <cstdint>
#include <string_view>

#include "platform/SpriteNames.h"

namespace eggspin {

struct Global {
    // Game identifiers; they also index the round controller's SubGames.
    static constexpr int32_t GEME_BINGOLAND = 0;
    static constexpr int32_t GEME_SUB_LEVELUP = 1;
    static constexpr int32_t GEME_SUB_EGGCHANCE = 2;
    static constexpr int32_t GEME_SUB_JACKPOT = 3;
    static constexpr int32_t GEME_SUB_DIAMOND = 4;
    static constexpr int32_t GEME_SUGOROKU = 5;
    static constexpr int32_t GEME_ROCKCRUSH = 6;
    static constexpr int32_t GEME_NORMAL = 7;
    static constexpr int32_t GEME_BINGOCHANCE = 8;
    static constexpr int32_t GEME_COLORBLAST = 9;
    // One more than the highest identifier; raise it when adding a game.
    static constexpr int32_t GAME_COUNT = 10;

    // BingoLand line results.
    static constexpr int32_t GEME_BINGOLAND_RESULT0 = 0;
    static constexpr int32_t GEME_BINGOLAND_RESULT3 = 3;
    static constexpr int32_t GEME_BINGOLAND_RESULT4 = 4;
    static constexpr int32_t GEME_BINGOLAND_RESULT5 = 5;

    // Bingo-chance line kinds.
    static constexpr int32_t GEME_BINGOCHANCE_NONE = -1;
    static constexpr int32_t GEME_BINGOCHANCE_HROI = 0;
    static constexpr int32_t GEME_BINGOCHANCE_VERT = 1;
    static constexpr int32_t GEME_BINGOCHANCE_HV = 2;
    static constexpr int32_t GEME_BINGOCHANCE_VH = 3;

    // Egg kinds, in rising value; -1 is "no egg".
    static constexpr int32_t EGG_NONE = -1;
    // Kinds are saved as integers in the profile's egg slots, so renumbering them would change the
    // eggs players already hold.
    static constexpr int32_t EGG_WHITE = 0;
    static constexpr int32_t EGG_BROWN = 1;
    static constexpr int32_t EGG_SILVER = 2;
    static constexpr int32_t EGG_GOLDEN = 3;
    // The level eggs must stay consecutive, because the percentage table loops from EGG_Lv1 to
    // EGG_Lv9 and writes to kind + 1.
    static constexpr int32_t EGG_Lv1 = 4;
    static constexpr int32_t EGG_Lv2 = 5;
    static constexpr int32_t EGG_Lv3 = 6;
    static constexpr int32_t EGG_Lv4 = 7;
    static constexpr int32_t EGG_Lv5 = 8;
    static constexpr int32_t EGG_Lv6 = 9;
    static constexpr int32_t EGG_Lv7 = 10;
    static constexpr int32_t EGG_Lv8 = 11;
    static constexpr int32_t EGG_Lv9 = 12;
    static constexpr int32_t EGG_Lv10 = 13;
    // Sizes the arrays below. Raising it without adding entries still compiles, leaving an empty
    // name and 0 points for the new kind.
    static constexpr int32_t EGG_KIND_COUNT = 14;

    static constexpr std::array<std::string_view, EGG_KIND_COUNT> EGG_SPRITE_NAME = SpriteNames::Eggs;
    static constexpr std::array<int32_t, EGG_KIND_COUNT> EGG_Points = {1,   10,  20,  30,  40,  70,  100,
                                                                       130, 160, 190, 220, 250, 280, 310};

    // Number-panel colours.
    static constexpr int32_t NUMBER_3DPANEL_GREY = 0;
    // In the level-up game blue means out, red climbs, brown pays the stage's prize and green
    // appears on the last stage.
    static constexpr int32_t NUMBER_3DPANEL_BLUE = 1;
    static constexpr int32_t NUMBER_3DPANEL_RED = 2;
    static constexpr int32_t NUMBER_3DPANEL_GREEN = 3;
    static constexpr int32_t NUMBER_3DPANEL_BROWN = 4;

    // Advertising offer kinds.
    static constexpr int32_t AD_COIN = 0;
    static constexpr int32_t AD_JACKPOT = 1;
    static constexpr int32_t AD_EGG_CHANCE = 2;
    static constexpr int32_t AD_GAME_END = 3;
    static constexpr int32_t AD_BINGO_CHANCE = 4;
    static constexpr int32_t AD_COIN_ANUYTIME = 5;

    // levelUpBet reads indexes 0 to 6: level 2 needs 500, and level 4 and above need 1500.
    static constexpr std::array<int32_t, 8> LEVEL_UP_BETS = {300, 400, 500, 700, 1500, 1500, 1500, 1500};
    // In seconds, three hours in full; the profile subtracts elapsed clock seconds from it.
    static constexpr int32_t BINGO_TIME_MAX = 10800;

    static constexpr std::array<std::string_view, 5> JACKPOT_ITEM_SPRITE_NAME = SpriteNames::JackpotItems;
    static constexpr std::array<std::string_view, 7> COLORBLAST_ITEM_SPRITE_NAME = SpriteNames::ColorBlastItems;

    // Profile caps.
    static constexpr int32_t MAX_COIN = 99999999;
    // A round or jackpot pays one diamond for every this many coins won.
    static constexpr int32_t COINS_PER_DIAMOND = 150;
    // Both caps are enforced when the profile is loaded and saved, so a running total may exceed
    // them in between.
    static constexpr int32_t MAX_DIAMOND = 9999999;

    // The egg kind whose sprite name is exactly eggName; EGG_WHITE when none is.
    static int32_t getEggfromName(std::string_view eggName);
    // True for 0..13.
    static constexpr bool isEggKind(int32_t kind) { return kind >= 0 && kind < EGG_KIND_COUNT; }
    // The stake threshold of a level (the index is capped at 6).
    static int32_t levelUpBet(int32_t level);
};

}  // namespace eggspin
