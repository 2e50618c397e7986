/*
 * Loads the player's profile from the preference store into the fields, replacing values outside
 * their range, and writes it back. The bingo countdown depends on the clock: loading takes off the
 * seconds since the furthest time seen, and each write of the countdown stamps the time again, so
 * the same seconds are not taken off twice. Loading has to come before saving, because a save
 * writes whatever the fields hold.
 */
#include "core/MainGameManager.h"

#include <algorithm>
#include <string>

#include "core/ProfileKeys.h"
#include "core/StoredNumber.h"
#include "platform/Services.h"

namespace eggspin {
namespace {

// A stored value that would break the game is replaced by a safe one, with a log line.
int32_t within(int32_t value, int32_t lo, int32_t hi, std::string_view key, int32_t fallback) {
    if (value >= lo && value <= hi) return value;
    // Too low takes the fallback, raised to lo if needed, and too high takes hi: a stored coin
    // count of -5 becomes 0, and 100000000 becomes 99999999.
    const int32_t fixed = value < lo ? (fallback < lo ? lo : fallback) : hi;
    Services::Log().Warning("profile: stored " + std::string(key) + "=" + std::to_string(value) +
                            " is out of range; using " + std::to_string(fixed));
    return fixed;
}

}  // namespace

MainGameManager::MainGameManager() {
    nPlayerGetEggs.fill(0);
    CurrentGameID = Global::GEME_NORMAL;
}

void MainGameManager::Awake() { init(); }

void MainGameManager::init() {
    LoadPlayerInfo();
    CurrentGameID = Global::GEME_NORMAL;
}

void MainGameManager::LoadPlayerInfo() {
    IPreferenceStore& store = Services::Prefs();
    const auto stored = [&store](std::string_view key, int32_t fallback) {
        return StoredNumber::Int(store, key, fallback);
    };
    nPlayerLevel = within(stored(ProfileKeys::PlayerLevel, 0), 0, 1'000'000, ProfileKeys::PlayerLevel, 0);
    nPlayerCoin = within(stored(ProfileKeys::PlayerCoin, 1000), 0, Global::MAX_COIN, ProfileKeys::PlayerCoin, 0);
    nPlayerDiamond =
        within(stored(ProfileKeys::PlayerDiamond, 200), 0, Global::MAX_DIAMOND, ProfileKeys::PlayerDiamond, 0);
    const int32_t left = stored(ProfileKeys::BingoTime, Global::BINGO_TIME_MAX);

    // The countdown runs on in real time while the game is closed: the time since the
    // furthest moment seen, never less than none.
    const int64_t now = Services::Clock().UtcSeconds();
    // A profile with no stored time falls back to now, so nothing has elapsed.
    const int64_t then = StoredNumber::Long(store, ProfileKeys::SystemTime, now);
    // Saves from before the furthest time was kept have only "SystemTime".
    const int64_t furthest = std::max(then, StoredNumber::Long(store, ProfileKeys::FurthestTime, then));
    // Any stored time is allowed, so the difference may not fit: it then means "long ago"
    // or "far ahead", and the countdown is spent or kept.
    int64_t elapsed = 0;
    int64_t remaining = 0;
    // On overflow the wrapped result is useless, so the sign of furthest tells the direction.
    // INT64_MIN then passes through the branch below and ends as 0.
    if (__builtin_sub_overflow(now, furthest, &elapsed)) elapsed = furthest < 0 ? INT64_MAX : INT64_MIN;
    if (elapsed < 0) {
        Services::Log().Info("profile: the clock (" + std::to_string(now) + ") is behind the furthest time seen (" +
                             std::to_string(furthest) + "); no time has passed");
        elapsed = 0;
    }
    // Suppose the furthest time is 1000 and the clock says 400: 1000 is kept, and the countdown
    // moves again only once the clock passes it.
    furthestTimeSeen = std::max(furthest, now);
    // With 10800 left, 3600 elapsed seconds give 7200, while 20000 give -9200, which is raised to
    // 0.
    if (__builtin_sub_overflow(static_cast<int64_t>(left), elapsed, &remaining)) remaining = 0;
    if (remaining < 0) remaining = 0;
    // A stored countdown longer than the whole one is not kept.
    if (remaining > Global::BINGO_TIME_MAX) {
        Services::Log().Warning("profile: bingo time " + std::to_string(remaining) +
                                " exceeds the countdown; capped at " + std::to_string(Global::BINGO_TIME_MAX));
        remaining = Global::BINGO_TIME_MAX;
    }
    nBingoTime = static_cast<int32_t>(remaining);

    for (int slot = 0; slot < EGG_SLOT_COUNT; ++slot) {
        const std::string key = ProfileKeys::PlayerGetEggs(slot);
        int32_t kind = stored(key, Global::EGG_NONE);
        // An egg kind outside the sprite table would index past it: load it as an empty slot.
        if (kind != Global::EGG_NONE && !Global::isEggKind(kind)) {
            Services::Log().Warning("profile: stored " + key + "=" + std::to_string(kind) +
                                    " is not an egg kind; the slot is loaded empty");
            kind = Global::EGG_NONE;
        }
        nPlayerGetEggs[slot] = kind;
    }
    nTotalBet = within(stored(ProfileKeys::TotalBet, 0), 0, INT32_MAX, ProfileKeys::TotalBet, 0);
    bSound = within(stored(ProfileKeys::Sound, 1), 0, 1, ProfileKeys::Sound, 1);
    bVibration = within(stored(ProfileKeys::Vibration, 1), 0, 1, ProfileKeys::Vibration, 1);
    // Cleared first, so a repeated load does not keep an earlier choice when the key is absent or
    // its value is refused.
    reduceMotion.reset();
    if (store.HasKey(ProfileKeys::ReduceMotion)) {
        const int32_t value = stored(ProfileKeys::ReduceMotion, 0);
        if (value == 0 || value == 1)
            reduceMotion = value == 1;
        else
            Services::Log().Warning("profile: stored ReduceMotion=" + std::to_string(value) +
                                    " is not a switch; the system's wish is followed");
    }
    language.reset();
    if (store.HasKey(ProfileKeys::Language)) {
        const std::string code = store.GetString(ProfileKeys::Language, "");
        // An unknown code leaves no choice set, and WriteSettings then leaves the stored entry as
        // it is.
        language = LanguageOfCode(code);
        if (!language)
            Services::Log().Warning("profile: stored Language=" + code + " is not a language of the game; " +
                                    "the system's is used");
    }
}

void MainGameManager::SavePlayerInfo() {
    Services::Log().Info("SavePlayerInfo");
    // The live fields are capped too, so memory and store agree on the balance.
    nPlayerCoin = std::min(nPlayerCoin, Global::MAX_COIN);
    nPlayerDiamond = std::min(nPlayerDiamond, Global::MAX_DIAMOND);
    IPreferenceStore& store = Services::Prefs();
    store.SetInt(ProfileKeys::PlayerLevel, nPlayerLevel);
    store.SetInt(ProfileKeys::PlayerCoin, nPlayerCoin);
    store.SetInt(ProfileKeys::PlayerDiamond, nPlayerDiamond);
    store.SetInt(ProfileKeys::BingoTime, nBingoTime);
    stampTime(store);
    // Only the written copy is shifted; nPlayerGetEggs keeps the tray's eggs while they are in
    // play.
    const auto eggs = trayInPlay ? WithoutTray(nPlayerGetEggs) : nPlayerGetEggs;
    for (int slot = 0; slot < EGG_SLOT_COUNT; ++slot) store.SetInt(ProfileKeys::PlayerGetEggs(slot), eggs[slot]);
    store.SetInt(ProfileKeys::TotalBet, nTotalBet);
    WriteSettings();
    store.Flush();
}

std::array<int32_t, MainGameManager::EGG_SLOT_COUNT> MainGameManager::WithoutTray(
    std::array<int32_t, EGG_SLOT_COUNT> eggs) {
    // Slots 5..19 move to 0..14. The ranges overlap, but a forward copy is correct because the
    // destination starts before the source; the last five slots are then emptied.
    std::copy(eggs.begin() + TRAY_SIZE, eggs.end(), eggs.begin());
    std::fill(eggs.end() - TRAY_SIZE, eggs.end(), Global::EGG_NONE);
    return eggs;
}

void MainGameManager::WriteSettings() {
    IPreferenceStore& store = Services::Prefs();
    store.SetInt(ProfileKeys::Sound, bSound);
    store.SetInt(ProfileKeys::Vibration, bVibration);
    // An unset choice is not written, since a stored value would count as the player's own at the
    // next load and stop following the system.
    if (reduceMotion) store.SetInt(ProfileKeys::ReduceMotion, *reduceMotion ? 1 : 0);
    if (language) store.SetString(ProfileKeys::Language, TextsOf(*language).Code());
}

void MainGameManager::WriteBingoTime() {
    IPreferenceStore& store = Services::Prefs();
    // The countdown and its time stamp belong together: a new countdown beside an old stamp would
    // lose the same seconds again at the next load.
    store.SetInt(ProfileKeys::BingoTime, nBingoTime);
    stampTime(store);
}

void MainGameManager::stampTime(IPreferenceStore& store) {
    const int64_t now = Services::Clock().UtcSeconds();
    // The furthest time can only rise, while SystemTime follows the clock even when it goes back;
    // loading uses the larger of the two.
    furthestTimeSeen = std::max(furthestTimeSeen, now);
    store.SetLong(ProfileKeys::SystemTime, now);
    store.SetLong(ProfileKeys::FurthestTime, furthestTimeSeen);
}

}  // namespace eggspin
