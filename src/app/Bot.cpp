/*
 * Drives the game by pressing its buttons, with direct controller calls as fallbacks, and tallies
 * what comes back. Each Act first books coin changes and answers the ad network, then takes the
 * first case that fits: a result window, an open offer, the betting table, or a running side or
 * chance game. Bet records stakes, FinishRound the side-game payouts and CountCoinsOfChanceGames
 * the other gains, all into report_, which Report copies and completes with the current profile.
 * The choices all draw from random_, so adding, removing or reordering a draw changes how a given
 * seed plays out.
 */
#include "app/Bot.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "app/GameSession.h"
#include "chance/DiamonGameUIManager.h"
#include "chance/EggChanceUIManager.h"
#include "core/MainGameManager.h"
#include "core/ProfileKeys.h"
#include "platform/Button.h"
#include "platform/ads/ScriptedAdNetwork.h"
#include "platform/Services.h"
#include "sidegames/SideGameTable.h"
#include "sidegames/bingoland/BingoLandUIManager.h"
#include "table/GeneralGameUIManager.h"

namespace eggspin {
namespace {

using G = GeneralGameUIManager;

// The index is shared: 0 to 3 must mean the same side game here, in the stakes array of Bet, in
// the results array of FinishRound and in the controller's sideTables, or coins are booked to the
// wrong game.
const char* const kSideGameKeys[4] = {"bingoland", "sugoroku", "rockcrush", "colorblast"};

// Gives the report key of a chance game, or nullptr for any other ID, which callers take to mean
// that a gain belongs to no chance game. The keys must match those that BotReport looks up, or the
// game's return shows as 0.
const char* chanceKey(int32_t game) {
    switch (game) {
        case Global::GEME_SUB_LEVELUP: return "levelup";
        case Global::GEME_SUB_EGGCHANCE: return "eggchance";
        case Global::GEME_SUB_JACKPOT: return "jackpot";
        case Global::GEME_SUB_DIAMOND: return "diamond";
        case Global::GEME_BINGOCHANCE: return "bingochance";
        default: return nullptr;
    }
}

}  // namespace

// The bot draws from a generator of its own, so its choices use up none of the session's random
// numbers. The session must have loaded its profile by now, since the starting balance is read
// here.
Bot::Bot(GameSession& session, BotOptions options, ScriptedAdNetwork* ads)
    : session_(session), ads_(ads), options_(options), random_(options.seed ^ 0x9e3779b97f4a7c15ULL, 0xb07) {
    report_.seed = options.seed;
    // Starting from the current balance keeps coins already in the profile from counting as a gain
    // on the first Act.
    lastCoins_ = MainGameManager::Instance()->nPlayerCoin;
}

bool Bot::Tappable(SceneObject* button) const {
    if (!button || !button->activeInHierarchy()) return false;
    auto* b = button->GetComponent<Button>();
    return b && b->isEnabled && b->IsActiveAndEnabled();
}

// True means that the button was tappable and a press was sent to its position, not that the
// button took it. False means nothing was sent, so callers can go on to another choice.
bool Bot::Tap(SceneObject* button) {
    if (!Tappable(button)) return false;
    const Vec3 p = button->WorldPosition();
    World& w = session_.world();
    // A tap lands on whatever is on top, as a player's would.
    w.InputState().PointerDown({p.x, p.y});
    w.InputState().PointerUp({p.x, p.y});
    return true;
}

void Bot::Act() {
    G& c = *session_.Controller();
    MainGameManager& p = *MainGameManager::Instance();
    CountCoinsOfChanceGames();
    AnswerAdNetwork();

    if (c.TotalResultWindow && c.TotalResultWindow->activeSelf()) {
        FinishRound();
        return;
    }
    if (AnswerOffers()) return;

    const bool betting = p.CurrentGameID == Global::GEME_NORMAL && !c.isStartGame && Tappable(c.StartBtn);
    if (betting) {
        if (roundRunning_) roundRunning_ = false;
        // Runs before the Done test, so the last round is examined too once the table is back at
        // betting.
        CheckInvariants();
        if (Done()) return;
        Bet();
        return;
    }
    if (p.CurrentGameID == Global::GEME_NORMAL && c.isStartGame) PlayBingoLand();
    PlayChanceGames();
}

void Bot::Bet() {
    G& c = *session_.Controller();
    MainGameManager& p = *MainGameManager::Instance();
    if (Tappable(c.BingoTimeBtn ? &c.BingoTimeBtn->gameObject() : nullptr)) {
        Tap(&c.BingoTimeBtn->gameObject());
        return;
    }
    // The conditions run left to right: no random number is drawn with fewer than 40 diamonds, and
    // a failed tap falls through to the next choice.
    if (p.nPlayerDiamond >= 40 && Chance(options_.playDiamondGame) && Tap(c.DiamondGameBtn)) return;
    if (Chance(options_.freeCoins) && Tap(c.CoinAdvertisePart)) return;

    // Stakes go in tens, so below 10 coins no bet can be placed.
    if (p.nPlayerCoin < 10) {
        // Broke: diamonds buy a diamond game; without them the coin offer is the way on.
        if (p.nPlayerDiamond >= 20 && Tap(c.DiamondGameBtn)) return;
        if (!c.AdvertiseCoin || !c.AdvertiseCoin->activeInHierarchy()) {
            // An offer opened here is met by AnswerOffers on a later frame, as Act looks at offers
            // before it bets.
            c.advert_state = Global::AD_COIN;
            c.showAdvertiseWindow();
        }
        return;
    }
    int32_t left = p.nPlayerCoin;
    int32_t* stakes[4] = {&G::nBingoLandBet, &G::nSugorokuBet, &G::nRockCrushBet, &G::nColorBlastBet};
    // Each stake is capped by what the earlier ones left, rounded down to tens, so the sum can't
    // exceed the balance. With 57 coins and 8 steps the first stake is min(80, 50) = 50; 7 coins
    // are left, and the other three stakes become 0.
    for (int32_t* s : stakes) {
        const int32_t steps = random_.Range(0, options_.maxStakeSteps);
        *s = std::min(steps * 10, (left / 10) * 10);
        left -= *s;
    }
    // The draws can all be 0. At least 10 coins are held at this point, so the fallback stake is
    // covered.
    if (G::TotalStake() == 0) G::nSugorokuBet = 10;
    for (int g = 0; g < 4; ++g) {
        report_.staked[kSideGameKeys[g]] += *stakes[g];
        report_.totalStaked += *stakes[g];
    }
    if (Tap(c.StartBtn)) roundRunning_ = true;
}

void Bot::FinishRound() {
    G& c = *session_.Controller();
    const int32_t results[4] = {G::nBingoLandBetResult, G::nSugorokuBetResult, G::nRockCrushBetResult,
                                G::nColorBlastBetResult};
    for (int g = 0; g < 4; ++g) {
        report_.returned[kSideGameKeys[g]] += results[g];
        // isEggKind must come first, because kind is then used as an index into EGG_SPRITE_NAME.
        if (SideGameTable* t = c.sideTables[g])
            for (int32_t kind : t->nGetEggs)
                if (Global::isEggKind(kind)) ++report_.eggsWon[std::string(Global::EGG_SPRITE_NAME[kind])];
    }
    // Counted before the samples below are taken, so the first sample carries round 1.
    ++roundsDone_;
    report_.rounds = roundsDone_;
    resultSeen_ = true;
    MainGameManager& p = *MainGameManager::Instance();
    report_.coinsOverTime.emplace_back(roundsDone_, p.nPlayerCoin);
    report_.diamondsOverTime.emplace_back(roundsDone_, p.nPlayerDiamond);
    // The payout is in; what happens next is the chance games' business.
    lastCoins_ = p.nPlayerCoin;
    SceneObject* ok = c.TotalResultWindow->Find("OKBtn");
    // Without a tappable OK button the controller is told directly, so the run doesn't stall on
    // this window.
    if (!Tap(ok)) c.onEndGame();
}

bool Bot::AnswerOffers() {
    G& c = *session_.Controller();
    for (SceneObject* w : {c.AdvertiseCoin, c.AdvertiseJackpot, c.AdvertiseEggchance, c.AdvertiseBingochance}) {
        if (!w || !w->activeInHierarchy()) continue;
        SceneObject* ok = w->Find("OKBtn");
        // When the bot declines, or OK can't be tapped, control falls to the close button and then
        // to the controller call. Only the first open window is handled in a frame.
        if (Chance(options_.watchOffer) && Tap(ok)) return true;
        if (!Tap(w->Find("CloseBtn"))) c.closeAdvertiseWindow();
        return true;
    }
    return false;
}

void Bot::AnswerAdNetwork() {
    if (!ads_) return;
    using V = ScriptedAdNetwork::VideoEvent;
    using I = ScriptedAdNetwork::InterstitialEvent;
    if (ads_->RewardedLoads() > loadsAnswered_) {
        // The count is saved before the event is raised. If a handler asks for another video
        // during Raise, the network's count passes the saved one and the request is answered on a
        // later call instead of being lost.
        loadsAnswered_ = ads_->RewardedLoads();
        ads_->Raise({Chance(0.9) ? V::Loaded : V::FailedToLoad});
    }
    if (ads_->RewardedShows() > showsAnswered_) {
        showsAnswered_ = ads_->RewardedShows();
        // Only the full watch raises Rewarded; both paths end with Closed.
        if (Chance(options_.watchToEnd))
            ads_->Raise({V::Opening, V::Started, V::Rewarded, V::Closed});
        else
            ads_->Raise({V::Opening, V::Started, V::Closed});
    }
    if (ads_->InterstitialLoads() > interstitialLoadsAnswered_) {
        interstitialLoadsAnswered_ = ads_->InterstitialLoads();
        ads_->RaiseInterstitial({I::Loaded});
    }
    if (ads_->InterstitialShows() > interstitialShowsAnswered_) {
        interstitialShowsAnswered_ = ads_->InterstitialShows();
        ads_->RaiseInterstitial({I::Opened, I::Closed});
    }
}

void Bot::PlayBingoLand() {
    auto* table = BingoLandUIManager::ME;
    if (!table || !table->RotatePart || !table->RotatePart->activeInHierarchy()) return;
    // Turns the rate per second into a chance per frame: 0.4 / 60 is about 0.0067. frameSeconds_
    // is fixed at 1/60, so the rate holds only if Act runs 60 times per game second.
    if (!Chance(options_.turnPerSecond * frameSeconds_)) return;
    Tap(table->RotatePart->Find(std::to_string(random_.Range(1, 4))));
}

void Bot::PlayChanceGames() {
    const int32_t game = MainGameManager::Instance()->CurrentGameID;
    if (game == Global::GEME_SUB_EGGCHANCE) {
        EggChanceUIManager* egg = EggChanceUIManager::ME;
        if (!egg) return;
        if (Tap(egg->StartBtn)) return;
        // Pick unpicked numbers at random, one a frame, while picks are open.
        std::vector<SceneObject*> open;
        for (SceneObject* n : egg->NumberSet) {
            if (!Tappable(n)) continue;
            // The object's name is its number. A name without digits reads as 0, which matches an
            // empty slot in CandidateNumbers and so is left out while picks are open.
            const int32_t number = std::atoi(n->name.c_str());
            if (std::find(egg->CandidateNumbers.begin(), egg->CandidateNumbers.end(), number) ==
                egg->CandidateNumbers.end())
                open.push_back(n);
        }
        // A 0 in CandidateNumbers marks a slot still to be filled; once none is left, the bot
        // stops picking.
        const bool picking = std::count(egg->CandidateNumbers.begin(), egg->CandidateNumbers.end(), 0) > 0;
        if (picking && !open.empty()) Tap(open[random_.Range(0, static_cast<int32_t>(open.size()) - 1)]);
        return;
    }
    if (game == Global::GEME_SUB_DIAMOND) {
        DiamonGameUIManager* d = DiamonGameUIManager::ME;
        if (!d) return;
        if (d->ruleWindow && d->ruleWindow->activeInHierarchy()) {
            Tap(d->ruleWindow->Find("PlayBtn"));
            return;
        }
        if (d->GiveUpNotice && d->GiveUpNotice->activeInHierarchy()) {
            Tap(d->GiveUpNotice->Find("GiveUpBtn"));
            return;
        }
        if (Tappable(d->ContinueBtn)) {
            // Both choices are rolled anew each frame. With continueDiamond at 0.5, continuing has
            // a chance of 0.5 * 4 / 60, about 0.033, and giving up 2 / 60, also about 0.033, so
            // the two are nearly even and the wait averages some 15 frames.
            if (Chance(options_.continueDiamond * frameSeconds_ * 4) && Tap(d->ContinueBtn)) return;
            if (Chance(frameSeconds_ * 2)) Tap(d->GiveUpBtn);
            return;
        }
        // Think a moment between taps, as a player does.
        if (!Chance(frameSeconds_ * 2)) return;
        if (Tappable(d->GiveUpBtn1) && Chance(options_.takePot)) {
            Tap(d->GiveUpBtn1);
            return;
        }
        std::vector<SceneObject*> closed;
        // A bubble counts as closed while its initBG child can be tapped; that child, not the
        // bubble, is the tap target.
        for (SceneObject* b : d->BubbleSet)
            if (b && Tappable(b->Find("initBG"))) closed.push_back(b->Find("initBG"));
        if (!closed.empty()) Tap(closed[random_.Range(0, static_cast<int32_t>(closed.size()) - 1)]);
    }
}

// Compares the balance with the previous call's and books gains only; losses such as stakes just
// move lastCoins_. If coins go from 200 to 250 while the jackpot game is current,
// returned["jackpot"] grows by 50.
void Bot::CountCoinsOfChanceGames() {
    MainGameManager& p = *MainGameManager::Instance();
    const int32_t game = p.CurrentGameID;
    const int64_t delta = static_cast<int64_t>(p.nPlayerCoin) - lastCoins_;
    const G& c = *session_.Controller();
    if (delta != 0) {
        if (const char* key = chanceKey(game)) {
            if (delta > 0) report_.returned[key] += delta;
        } else if (!c.isStartGame && delta > 0 && game == Global::GEME_NORMAL) {
            report_.returned["ads"] += delta;  // free coins between rounds
        }
    }
    // A chance game's prize can land in the frame it hands back: count it to the game that left.
    if (delta > 0 && game == Global::GEME_NORMAL && lastGame_ != Global::GEME_NORMAL)
        if (const char* key = chanceKey(lastGame_)) {
            // With isStartGame false, the same gain was booked to "ads" just above. A 50-coin
            // prize arriving as the jackpot game ends thus adds 50 to "ads", then moves it to
            // "jackpot".
            report_.returned[key] += delta;
            report_.returned["ads"] -= delta;
        }
    lastCoins_ = p.nPlayerCoin;
    lastGame_ = game;
}

void Bot::CheckInvariants() {
    World& w = session_.world();
    // The first betting frame, before the bot's first stake, sets the object and sequence counts
    // that later rounds are held to.
    if (!baselineTaken_) {
        baselineTaken_ = true;
        baselineObjects_ = w.ObjectCount();
        baselineSequences_ = w.Sequences().RunningCount();
        return;
    }
    if (!resultSeen_) return;  // once per round, at the first betting frame after it
    const MainGameManager& p = *MainGameManager::Instance();
    auto broken = [&](const std::string& what) {
        report_.violations.push_back("after round " + std::to_string(roundsDone_) + ": " + what);
    };
    if (p.nPlayerCoin < 0 || p.nPlayerCoin > Global::MAX_COIN) broken("coins " + std::to_string(p.nPlayerCoin));
    if (p.nPlayerDiamond < 0 || p.nPlayerDiamond > Global::MAX_DIAMOND)
        broken("diamonds " + std::to_string(p.nPlayerDiamond));
    // -1 is a permitted slot value, so the range starts below zero.
    for (int i = 0; i < MainGameManager::EGG_SLOT_COUNT; ++i)
        if (p.nPlayerGetEggs[i] < -1 || p.nPlayerGetEggs[i] > Global::EGG_Lv10)
            broken("egg slot " + std::to_string(i) + " = " + std::to_string(p.nPlayerGetEggs[i]));
    // The object count must match exactly, so both leftover and vanished objects are reported.
    // Sequences may drop below their baseline and only a surplus is reported.
    if (w.ObjectCount() != baselineObjects_)
        broken("scene holds " + std::to_string(w.ObjectCount()) + " objects, not " + std::to_string(baselineObjects_));
    if (w.Sequences().RunningCount() > baselineSequences_) {
        std::string names;
        for (const auto& n : w.Sequences().RunningNames()) names += " " + n;
        broken(std::to_string(w.Sequences().RunningCount()) + " sequences running, more than the " +
               std::to_string(baselineSequences_) + " of a fresh table:" + names);
    }
    resultSeen_ = false;
}

// Works on a copy of report_, so it can be called during a run without disturbing the tallies.
BotReport Bot::Report() const {
    BotReport r = report_;
    const MainGameManager& p = *MainGameManager::Instance();
    r.profile[std::string(ProfileKeys::PlayerLevel)] = p.nPlayerLevel;
    r.profile[std::string(ProfileKeys::PlayerCoin)] = p.nPlayerCoin;
    r.profile[std::string(ProfileKeys::PlayerDiamond)] = p.nPlayerDiamond;
    r.profile[std::string(ProfileKeys::BingoTime)] = p.nBingoTime;
    for (int i = 0; i < MainGameManager::EGG_SLOT_COUNT; ++i) r.profile[ProfileKeys::PlayerGetEggs(i)] = p.nPlayerGetEggs[i];
    r.profile[std::string(ProfileKeys::TotalBet)] = p.nTotalBet;
    r.profile[std::string(ProfileKeys::Sound)] = p.bSound;
    const G& c = *session_.Controller();
    r.entered["levelup"] = c.entered.levelUp;
    r.entered["eggchance"] = c.entered.eggChance;
    r.entered["bingochance"] = c.entered.bingoChance;
    r.entered["jackpot"] = c.entered.jackpot;
    r.entered["diamond"] = c.entered.diamond;
    return r;
}

}  // namespace eggspin
