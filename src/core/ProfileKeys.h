#pragma once
// Preference-store keys of the player profile.
#include <string>
#include <string_view>

namespace eggspin::ProfileKeys {

inline constexpr std::string_view PlayerLevel = "PlayerLevel";
inline constexpr std::string_view PlayerCoin = "PlayerCoin";
inline constexpr std::string_view PlayerDiamond = "PlayerDiamond";
inline constexpr std::string_view BingoTime = "BingoTime";
inline constexpr std::string_view SystemTime = "SystemTime";
// The furthest wall-clock time the game has seen (UTC seconds): a clock behind it counts no time.
inline constexpr std::string_view FurthestTime = "FurthestTime";
inline constexpr std::string_view TotalBet = "TotalBet";
inline constexpr std::string_view Sound = "Sound";
inline constexpr std::string_view AdvertiseCoinAnyTimeCount = "AdvertiseCoinAnyTimeCount";
inline constexpr std::string_view AdvertiseCoinAnyTimeDay = "AdvertiseCoinAnyTimeDay";
// The level-up ladder's stage while its game is in play, -1 when none is.
inline constexpr std::string_view LevelUpStage = "LevelUpStage";
// The language the player chose in the menu ("en", "zh", "ja"); absent: the system's.
inline constexpr std::string_view Language = "Language";
// Short vibrations on phones, 1 on and 0 off.
inline constexpr std::string_view Vibration = "Vibration";
// 1 calms shakes, flights and sparks, 0 plays them; absent: as the system or browser asks.
inline constexpr std::string_view ReduceMotion = "ReduceMotion";
// 1 once the first-round guide was finished or skipped.
inline constexpr std::string_view GuideShown = "GuideShown";

// Appends the slot in decimal with no separator, so slot 3 gives "PlayerGetEggs3".
inline std::string PlayerGetEggs(int slot) { return "PlayerGetEggs" + std::to_string(slot); }

// Every key the game reads or writes: a save that has grown keeps only these, so a key
// the game starts to use must be named here.
inline bool IsKnown(std::string_view key) {
    for (std::string_view known : {PlayerLevel, PlayerCoin, PlayerDiamond, BingoTime, SystemTime, FurthestTime, TotalBet,
                                   Sound, AdvertiseCoinAnyTimeCount, AdvertiseCoinAnyTimeDay, LevelUpStage, GuideShown,
                                   Language, Vibration, ReduceMotion})
        if (key == known) return true;
    constexpr std::string_view kEggs = "PlayerGetEggs";
    if (!key.starts_with(kEggs)) return false;
    for (int slot = 0; slot < 20; ++slot)
        if (key == PlayerGetEggs(slot)) return true;
    return false;
}

}  // namespace eggspin::ProfileKeys
