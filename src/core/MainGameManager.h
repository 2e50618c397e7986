#pragma once
// The player profile: everything that outlives a round. Loaded once from the
// preference store when the component wakes, written back whole by SavePlayerInfo.
#include <array>
#include <cstdint>
#include <optional>

#include "core/GameTexts.h"
#include "core/Global.h"
#include "core/Singleton.h"
#include "core/Wallet.h"

namespace eggspin {

class IPreferenceStore;

class MainGameManager : public Singleton<MainGameManager> {
public:
    static constexpr const char* TypeName = "MainGameManager";
    static constexpr int EGG_SLOT_COUNT = 20;
    static constexpr int TRAY_SIZE = 5;

    MainGameManager();

    int32_t nPlayerLevel = 0;
    int32_t nPlayerCoin = 1000;
    int32_t nPlayerDiamond = 200;
    std::array<int32_t, EGG_SLOT_COUNT> nPlayerGetEggs{};
    int32_t CurrentGameID = Global::GEME_NORMAL;
    int32_t nTotalBet = 0;
    int32_t bSound = 1;
    int32_t nBingoTime = Global::BINGO_TIME_MAX;
    // The player's own settings; a choice not made follows what the system says.
    std::optional<Language> language;
    int32_t bVibration = 1;
    std::optional<bool> reduceMotion;
    // What the system or browser says, told by the front-end (never saved).
    Language systemLanguage = Language::English;
    bool systemReducesMotion = false;

    Language LanguageInUse() const { return language.value_or(systemLanguage); }
    bool ReducesMotion() const { return reduceMotion.value_or(systemReducesMotion); }

    // The profile is read before any other component starts.
    void Awake() override;

    // Set while the egg chance (and a jackpot entered from it) plays with the tray's eggs:
    // they are spent, so every save writes the slots as they will be once the tray is gone.
    bool trayInPlay = false;

    void init();
    void LoadPlayerInfo();
    // Writes the whole profile and flushes. The game saves through its Wallet's verbs.
    void SavePlayerInfo();

    // The egg slots once the tray (slots 0..4) is used up: the later slots move forward.
    static std::array<int32_t, EGG_SLOT_COUNT> WithoutTray(std::array<int32_t, EGG_SLOT_COUNT> eggs);

    // Writes only the player's settings (sound, vibration, motion, language), without a flush.
    void WriteSettings();
    // Writes only the countdown and its wall-clock reference, without a flush.
    void WriteBingoTime();

    // The furthest wall-clock time seen (UTC seconds), kept in the save: the countdown
    // counts only time past it, so a clock moved back gives nothing and a clock moved
    // forward lends its time once.
    int64_t furthestTimeSeen = 0;

    // What the player pays, wins and uses up goes through here: each verb saves.
    Wallet& wallet() { return wallet_; }

private:
    // Writes "SystemTime" (now) and "FurthestTime".
    void stampTime(IPreferenceStore& store);

    Wallet wallet_{*this};
};

}  // namespace eggspin
