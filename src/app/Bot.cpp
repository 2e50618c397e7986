/*
 * Plays the game without a person, one decision per Act call, while the caller alternates Act with
 * a session step. Act first books what the last step changed in coins and eggs, answers pending ad
 * requests and checks for a standstill. Only then does it move on to the result window, an offer,
 * a bet or the game in progress. Most moves are pointer taps at a button's position; stakes are
 * written straight into the round. Coins and eggs are credited by comparing the profile with the
 * previous frame, so Act has to run after every step. Everything gathered ends up in a BotReport
 * that Report completes with the final profile.
 */
#include "app/Bot.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "app/BuildInfo.h"
#include "app/GameSession.h"
#include "chance/diamond/DiamonGameUIManager.h"
#include "chance/eggchance/EggChanceUIManager.h"
#include "core/MainGameManager.h"
#include "core/ProfileKeys.h"
#include "platform/Button.h"
#include "platform/Services.h"
#include "platform/ads/ScriptedAdNetwork.h"
#include "sidegames/SideGameTable.h"
#include "sidegames/bingoland/BingoLandUIManager.h"
#include "table/GeneralGameUIManager.h"
#ifdef EGGSPIN_HAS_BULLET
#include "platform/bullet/BulletTable.h"
#endif

namespace eggspin {
namespace {

using G = GeneralGameUIManager;

// Report names of the side games. The order is shared with the stake pointers in Bet, the results
// in FinishRound and the controller's sideTables, so all of them must change together.
const char* const kSideGameKeys[4] = {"bingoland", "sugoroku", "rockcrush", "colorblast"};

// Report name of a chance game, or nullptr for any other screen. Callers use the nullptr as their
// test for "not a chance game", so a new chance game goes uncounted until it has a case here.
const char* chanceKey(int32_t game) {
    switch (game) {
        case Global::GEME_SUB_LEVELUP:
            return "levelup";
        case Global::GEME_SUB_EGGCHANCE:
            return "eggchance";
        case Global::GEME_SUB_JACKPOT:
            return "jackpot";
        case Global::GEME_SUB_DIAMOND:
            return "diamond";
        case Global::GEME_BINGOCHANCE:
            return "bingochance";
        default:
            return nullptr;
    }
}

// Tallies the egg slots by kind. The kind is tested before it becomes an index because a slot may
// hold -1, which cast to size_t would point far outside the array.
std::array<int, 14> eggCountsOf(const MainGameManager& p) {
    std::array<int, 14> counts{};
    for (int32_t kind : p.nPlayerGetEggs)
        if (Global::isEggKind(kind)) ++counts[static_cast<size_t>(kind)];
    return counts;
}

// Takes nullptr as hidden, and an object under a hidden parent too, so optional scene references
// can be passed unchecked.
bool shown(const SceneObject* o) { return o && o->activeInHierarchy(); }

const char* gameName(int32_t game) {
    if (const char* key = chanceKey(game)) return key;
    return game == Global::GEME_NORMAL ? "normal" : "unknown";
}

// Being open is not enough, since the record also describes the last video shown; it counts as
// playing until the close step has settled it.
bool videoPlaying(const GeneralGameUIManager& c) { return c.shownVideo.IsOpen() && !c.shownVideo.Settled(); }

// Mixes a value into a running hash.
void mix(uint64_t& h, int64_t v) { h = (h ^ static_cast<uint64_t>(v)) * 0x100000001b3ULL + 0x9e37; }

}  // namespace

// The manager and the scene must already exist, as the starting coins and eggs are read here: what
// the profile already held is never reported as won. The bot's random numbers come from a
// generator of its own, seeded from the run's seed, so a run can be repeated.
Bot::Bot(GameSession& session, BotOptions options, ScriptedAdNetwork* ads)
    : session_(session),
      ads_(ads),
      options_(options),
      strategy_(BotStrategy::Named(options.strategy)),
      random_(options.seed ^ 0x9e3779b97f4a7c15ULL, 0xb07) {
    report_.seed = options.seed;
    report_.roundsAsked = options.rounds;
    report_.strategy = strategy_.Name();
    report_.landingSource = session.Landings() ? "scripted" : "physics";
    lastCoins_ = MainGameManager::Instance()->nPlayerCoin;
    eggCounts_ = eggCountsOf(*MainGameManager::Instance());
    unchangedSince_ = session.world().Now();
}

void Bot::Note(std::string action) {
    // A few recent actions for the stuck report; older ones are not needed.
    if (recent_.size() >= 8) recent_.pop_front();
    recent_.push_back(std::move(action));
}

// True when a player could press it now: visible with all its parents, carrying a Button, and that
// button switched on. It also accepts nullptr, so the result of a failed Find can go straight in.
bool Bot::Tappable(SceneObject* button) const {
    if (!button || !button->activeInHierarchy()) return false;
    auto* b = button->GetComponent<Button>();
    return b && b->isEnabled && b->IsActiveAndEnabled();
}

// Returns whether the pointer events were sent, not whether this button received them: something
// lying on top takes the tap instead. False means nothing was sent, and callers then try their
// next choice.
bool Bot::Tap(SceneObject* button) {
    if (!Tappable(button)) return false;
    Note("tap " + button->name);
    const Vec3 p = button->WorldPosition();
    World& w = session_.world();
    // A tap lands on whatever is on top, as a player's would.
    w.InputState().PointerDown({p.x, p.y});
    w.InputState().PointerUp({p.x, p.y});
    return true;
}

// One frame of play. The branches run from what blocks the screen to what lies beneath, and the
// result window, an open offer and betting each end the call, so the next decision sees the state
// after a step.
void Bot::Act() {
    G& c = *session_.Controller();
    MainGameManager& p = *MainGameManager::Instance();
    // Both counts come before any tap or ad event of this frame, so a change is credited to the
    // screen that caused it.
    CountCoinsOfChanceGames();
    CountEggs();
    AnswerAdNetwork();
    Watch();
    // Watch may have declared the standstill just now; no further action may blur the state it
    // described.
    if (Stuck()) return;

    // FinishRound books a round each time it is called, so it relies on the window being gone
    // after the step that follows.
    if (c.TotalResultWindow && c.TotalResultWindow->activeSelf()) {
        FinishRound();
        return;
    }
    if (AnswerOffers()) return;

    const bool betting = p.CurrentGameID == Global::GEME_NORMAL && !c.isStartGame && Tappable(c.StartBtn);
    if (betting) {
        if (roundRunning_) roundRunning_ = false;
        CheckInvariants();
        if (Done()) return;
        // Waiting for coins can take many frames. The flag makes them a single broke round, and
        // Bet clears it once the next round has started. firstBrokeRound holds the number of
        // rounds finished before the first such wait; negative means none yet.
        if (p.nPlayerCoin < 10 && !brokeCounted_) {
            brokeCounted_ = true;
            ++report_.brokeRounds;
            if (report_.firstBrokeRound < 0) report_.firstBrokeRound = roundsDone_;
        }
        Bet();
        return;
    }
    if (p.CurrentGameID == Global::GEME_NORMAL && c.isStartGame) PlayBingoLand();
    // Called on every remaining frame; it looks at the current game itself and does nothing on
    // screens that need no tap.
    PlayChanceGames();
}

// Takes the first move that applies: bingo time, a diamond game, free coins, the way out when
// broke, and only then the stakes and START. Each move that is made ends the call, so a round
// starts on a later frame.
void Bot::Bet() {
    G& c = *session_.Controller();
    MainGameManager& p = *MainGameManager::Instance();
    if (Tappable(c.BingoTimeBtn ? &c.BingoTimeBtn->gameObject() : nullptr)) {
        Tap(&c.BingoTimeBtn->gameObject());
        return;
    }
    // The tap is part of the condition: if the button is off, the bot falls through to the next
    // choice. Forty diamonds are required for a game played by choice, while a broke player goes
    // in with twenty.
    if (p.nPlayerDiamond >= 40 && Chance(options_.playDiamondGame) && Tap(c.DiamondGameBtn)) return;
    if (Chance(options_.freeCoins) && Tap(c.CoinAdvertisePart)) return;

    if (p.nPlayerCoin < 10) {
        // Broke: diamonds buy a diamond game; without them the coin offer is the way on,
        // and with no video to show the player waits for one, as a player would.
        if (p.nPlayerDiamond >= 20 && Tap(c.DiamondGameBtn)) return;
        // Asks only while neither the offer nor a video is up; otherwise the window would be
        // requested again on every frame of the wait.
        if (!shown(c.AdvertiseCoin) && !videoPlaying(c)) {
            Note("broke: asks for the coin offer");
            c.advert_state = Global::AD_COIN;
            c.showAdvertiseWindow();
        }
        return;
    }
    // A negative angle turns the waiting off, and START is pressed as soon as possible.
    if (options_.startAtRingAngle >= 0) {
        // A player who times START: waits until the ring comes round to the chosen angle.
        const double off = std::fabs(std::remainder(c.ringAngle() - options_.startAtRingAngle, 360.0));
        // The remainder gives the shorter way round the circle. With the ring at 359.8 and a
        // target of 0.1, the plain difference is 359.7 but the remainder is -0.3, so off is 0.3
        // and the round may start.
        if (off > 0.6) return;
    }
    roundStakes_ = strategy_.Stakes(p.nPlayerCoin, roundsDone_, options_.maxStakeSteps, random_);
    // The stakes must be in the round before START is tapped. The pointers follow the order of
    // kSideGameKeys.
    int32_t* stakes[4] = {&c.round.nBingoLandBet, &c.round.nSugorokuBet, &c.round.nRockCrushBet,
                          &c.round.nColorBlastBet};
    for (size_t g = 0; g < 4; ++g) *stakes[g] = roundStakes_[g];
    // Stakes enter the report only after this succeeds. If the button is off, the next betting
    // frame draws them again and nothing has been counted.
    if (!Tap(c.StartBtn)) return;
    roundRunning_ = true;
    brokeCounted_ = false;
    for (size_t g = 0; g < 4; ++g) {
        report_.staked[kSideGameKeys[g]] += roundStakes_[g];
        report_.totalStaked += roundStakes_[g];
    }
}

// Books the finished round from the controller's results and the side tables, then dismisses the
// result window. It has to read everything before the dismissal lets the game go on.
void Bot::FinishRound() {
    G& c = *session_.Controller();
    const int32_t results[4] = {c.round.nBingoLandBetResult, c.round.nSugorokuBetResult, c.round.nRockCrushBetResult,
                                c.round.nColorBlastBetResult};
    for (int g = 0; g < 4; ++g) {
        report_.returned[kSideGameKeys[g]] += results[g];
        // Side-game eggs are taken from the tables here because CountEggs skips whatever arrives
        // during a round; counting in both places would double them.
        if (SideGameTable* t = c.sideTables[g])
            for (int32_t kind : t->nGetEggs)
                if (Global::isEggKind(kind)) {
                    const std::string name(Global::EGG_SPRITE_NAME[kind]);
                    ++report_.eggsWon[name];
                    ++report_.eggsBySource[kSideGameKeys[g]][name];
                }
    }
    // One sample a round: the side games against their own stakes, the chance games
    // played since the last round against all of this round's stakes.
    const int32_t total = roundStakes_[0] + roundStakes_[1] + roundStakes_[2] + roundStakes_[3];
    for (size_t g = 0; g < 4; ++g) report_.perRound[kSideGameKeys[g]].Add(results[g], roundStakes_[g]);
    // Looking up a chance game that was not played yields zero, so each one gets a sample every
    // round and the averages cover all rounds. With stakes of 10, 20, 0 and 30, each of these
    // samples is set against 60.
    for (const char* key : {"levelup", "eggchance", "bingochance", "jackpot", "diamond"})
        report_.perRound[key].Add(static_cast<double>(chanceCoinsSinceRound_[key]), total);
    chanceCoinsSinceRound_.clear();
    ++roundsDone_;
    report_.rounds = roundsDone_;
    // Lets CheckInvariants run once, at the next betting frame.
    resultSeen_ = true;
    MainGameManager& p = *MainGameManager::Instance();
    report_.coinsOverTime.Add(roundsDone_, p.nPlayerCoin);
    report_.diamondsOverTime.Add(roundsDone_, p.nPlayerDiamond);
    // The payout is in; what happens next is the chance games' business.
    lastCoins_ = p.nPlayerCoin;
    SceneObject* ok = c.TotalResultWindow->Find("OKBtn");
    // Without a usable OK button the controller is told directly, so the run does not hang on the
    // result window.
    if (!Tap(ok)) c.onEndGame();
}

// Deals with the first open offer and returns true, which keeps Act from doing anything else
// behind it; false means no offer is open.
bool Bot::AnswerOffers() {
    G& c = *session_.Controller();
    const MainGameManager& p = *MainGameManager::Instance();
    // Uses the same limits as Bet: with at least 20 diamonds a diamond game is still possible, so
    // the coin offer may be declined like any other.
    const bool broke = p.nPlayerCoin < 10 && p.nPlayerDiamond < 20 && p.CurrentGameID == Global::GEME_NORMAL;
    for (SceneObject* w : {c.AdvertiseCoin, c.AdvertiseJackpot, c.AdvertiseEggchance, c.AdvertiseBingochance}) {
        if (!w || !w->activeInHierarchy()) continue;
        SceneObject* ok = w->Find("OKBtn");
        if (w == c.AdvertiseCoin && broke) {
            // The only way on: watch as soon as a video is there, else wait for one.
            Tap(ok);
            return true;
        }
        // Wanting to watch is not enough: if OK is off, the tap fails and the offer is closed
        // below, so the window cannot block the run.
        if (Chance(options_.watchOffer) && Tap(ok)) return true;
        if (!Tap(w->Find("CloseBtn"))) c.closeAdvertiseWindow();
        return true;
    }
    return false;
}

// Compares the network's running request counts with those already answered. The stored count
// jumps to the current one, so several requests between two calls get one answer. Without a
// scripted network there is nothing to answer.
void Bot::AnswerAdNetwork() {
    if (!ads_) return;
    using V = ScriptedAdNetwork::VideoEvent;
    using I = ScriptedAdNetwork::InterstitialEvent;
    if (ads_->RewardedLoads() > loadsAnswered_) {
        loadsAnswered_ = ads_->RewardedLoads();
        ads_->Raise({Chance(options_.videoFills) ? V::Loaded : V::FailedToLoad});
    }
    if (ads_->RewardedShows() > showsAnswered_) {
        showsAnswered_ = ads_->RewardedShows();
        // Both outcomes end with Closed, since the game waits for the video to go; they differ
        // only in the reward, which is raised before the close.
        if (Chance(options_.watchToEnd)) {
            ads_->Raise({V::Opening, V::Started, V::Rewarded, V::Closed});
            ++report_.videosWatched;
        } else
            ads_->Raise({V::Opening, V::Started, V::Closed});
    }
    // Interstitials always load and close at once. They draw no random number, so they do not
    // shift the bot's later choices.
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
    SceneObject* board = session_.Controller()->SubGames[Global::GEME_BINGOLAND];
    auto* table = board ? board->GetComponent<BingoLandUIManager>() : nullptr;
    if (!table || !table->RotatePart || !table->RotatePart->activeInHierarchy()) return;
    // Turns a rate per second into a chance per frame. At 0.5 turns a second and frames of 1/60 s,
    // each frame has a chance of 1/120, about one tap every two seconds.
    if (!Chance(options_.turnPerSecond * frameSeconds_)) return;
    // The turn buttons are children named "1" to "4"; the name is the only link to them.
    Tap(table->RotatePart->Find(std::to_string(random_.Range(1, 4))));
}

// Only the egg chance and the diamond game are given taps here; in the other chance games the bot
// just lets the frames pass.
void Bot::PlayChanceGames() {
    const int32_t game = MainGameManager::Instance()->CurrentGameID;
    if (game == Global::GEME_SUB_EGGCHANCE) {
        EggChanceUIManager* egg = session_.EggChanceTable();
        if (!egg) return;
        if (Tap(egg->StartBtn)) return;
        // Pick unpicked numbers at random, one a frame, while picks are open.
        std::vector<SceneObject*> open;
        for (SceneObject* n : egg->NumberSet) {
            if (!Tappable(n)) continue;
            // A number button carries its number as its object name, which is compared with the
            // picks made so far.
            const int32_t number = std::atoi(n->name.c_str());
            if (std::find(egg->CandidateNumbers.begin(), egg->CandidateNumbers.end(), number) ==
                egg->CandidateNumbers.end())
                open.push_back(n);
        }
        // A zero among the candidates is a pick still to be made. With {7, 0, 0} two are open and
        // the bot taps another number; with no zero left it waits.
        const bool picking = std::count(egg->CandidateNumbers.begin(), egg->CandidateNumbers.end(), 0) > 0;
        if (picking && !open.empty()) Tap(open[random_.Range(0, static_cast<int32_t>(open.size()) - 1)]);
        return;
    }
    if (game == Global::GEME_SUB_DIAMOND) PlayDiamondGame();
}

// Handles whichever window is in front first: the rules, then the give-up notice, then the
// question whether to continue. Only when none is shown does it take the pot or open a bubble.
void Bot::PlayDiamondGame() {
    DiamonGameUIManager* d = session_.DiamondTable();
    if (!d) return;
    if (shown(d->ruleWindow)) {
        Tap(d->ruleWindow->Find("PlayBtn"));
        return;
    }
    if (shown(d->GiveUpNotice)) {
        Tap(d->GiveUpNotice->Find("GiveUpBtn"));
        return;
    }
    if (shown(d->ContinueBtn)) {
        // After an empty bubble: pay on, or give up, in a moment. Without the diamonds to
        // pay (the button is off), giving up is the only way on.
        if (!Chance(frameSeconds_ * 2)) return;
        const bool canPay = MainGameManager::Instance()->nPlayerDiamond >= d->nContinueDiamond;
        // If the bot does not want to pay, or the button cannot be tapped, it gives up below, so
        // this screen is always answered.
        if (canPay && Chance(options_.continueDiamond) && Tap(d->ContinueBtn)) return;
        Tap(d->GiveUpBtn);
        return;
    }
    // Think a moment between taps, as a player does.
    if (!Chance(frameSeconds_ * 2)) return;
    // Drawn only on frames that pass the pause above, so takePot is the chance per decision and
    // not per frame.
    if (Tappable(d->GiveUpBtn1) && Chance(options_.takePot)) {
        Tap(d->GiveUpBtn1);
        return;
    }
    // A bubble whose "initBG" child can still be tapped has not been opened; that child is the tap
    // target.
    std::vector<SceneObject*> closed;
    for (SceneObject* b : d->BubbleSet)
        if (b && Tappable(b->Find("initBG"))) closed.push_back(b->Find("initBG"));
    if (!closed.empty()) Tap(closed[random_.Range(0, static_cast<int32_t>(closed.size()) - 1)]);
}

// Credits coin gains since the last call to the chance game on screen, or to "ads" when they come
// between rounds. Losses are not booked. FinishRound moves lastCoins_ past the payout, so
// side-game winnings do not appear here as well.
void Bot::CountCoinsOfChanceGames() {
    MainGameManager& p = *MainGameManager::Instance();
    const int32_t game = p.CurrentGameID;
    const int64_t delta = static_cast<int64_t>(p.nPlayerCoin) - lastCoins_;
    const G& c = *session_.Controller();
    if (delta != 0) {
        if (const char* key = chanceKey(game)) {
            if (delta > 0) {
                report_.returned[key] += delta;
                chanceCoinsSinceRound_[key] += delta;
            }
        } else if (!c.isStartGame && delta > 0 && game == Global::GEME_NORMAL) {
            report_.returned["ads"] += delta;  // free coins between rounds
        }
    }
    // A chance game's prize can land in the frame it hands back: count it to the game that left.
    if (delta > 0 && game == Global::GEME_NORMAL && lastGame_ != Global::GEME_NORMAL)
        if (const char* key = chanceKey(lastGame_)) {
            report_.returned[key] += delta;
            chanceCoinsSinceRound_[key] += delta;
            report_.returned["ads"] -= delta;
        }
    // Follows losses too: if coins fall from 100 to 60 and then rise to 90, the gain is 30, not
    // zero.
    lastCoins_ = p.nPlayerCoin;
    lastGame_ = game;
}

// Credits new eggs by comparing the count of each kind with the last call, so an egg that only
// changes slots is not counted as new.
void Bot::CountEggs() {
    const MainGameManager& p = *MainGameManager::Instance();
    const std::array<int, 14> now = eggCountsOf(p);
    const G& c = *session_.Controller();
    // Side-game eggs are counted from their tables at the result; the rest by who gave them.
    const bool inRound = p.CurrentGameID == Global::GEME_NORMAL && (c.isStartGame || shown(c.TotalResultWindow));
    // The giver is the chance game on screen, else the one that was there at the last call, as a
    // prize can arrive while the game hands back. If neither applies, the egg came from an offer.
    const char* source = chanceKey(p.CurrentGameID);
    if (!source && p.CurrentGameID == Global::GEME_NORMAL) source = chanceKey(lastEggGame_);
    if (!source) source = "ads";
    for (size_t kind = 0; kind < now.size(); ++kind) {
        const int added = now[kind] - eggCounts_[kind];
        // Fewer eggs of a kind means they were used up, which is no win. Kinds that rose from 2 to
        // 4 add 2.
        if (added <= 0 || inRound) continue;
        const std::string name(Global::EGG_SPRITE_NAME[kind]);
        report_.eggsWon[name] += added;
        report_.eggsBySource[source][name] += added;
    }
    // Taken over even when the gains were skipped during a round; otherwise those eggs would show
    // up as new on the first frame after it.
    eggCounts_ = now;
    lastEggGame_ = p.CurrentGameID;
}

// Condenses the state that moves when play moves into one number; only equality with the last
// value matters. Anything that changes by itself, such as a clock or the ring's angle, must stay
// out, or Watch would never see a standstill. Progress that is missing here can be taken for one.
uint64_t Bot::Signature() const {
    const MainGameManager& p = *MainGameManager::Instance();
    const G& c = *session_.Controller();
    uint64_t h = 1469598103934665603ULL;
    for (int64_t v : {int64_t{roundsDone_}, int64_t{p.CurrentGameID}, int64_t{c.round.nCurrentBallIndex},
                      int64_t{c.round.nLunchedBalls}, int64_t{p.nPlayerCoin}, int64_t{p.nPlayerDiamond},
                      int64_t{p.nTotalBet}, int64_t{c.isStartGame}})
        mix(h, v);
    for (int32_t egg : p.nPlayerGetEggs) mix(h, egg);
    for (SceneObject* w : {c.TotalResultWindow, c.AdvertiseCoin, c.AdvertiseJackpot, c.AdvertiseEggchance,
                           c.AdvertiseBingochance, c.MenuWindow})
        mix(h, shown(w));
    if (const DiamonGameUIManager* d = session_.DiamondTable()) {
        mix(h, d->nStep);
        mix(h, d->nContinueStep);
        mix(h, shown(d->ContinueBtn));
        mix(h, shown(d->GiveUpNotice));
        mix(h, shown(d->ruleWindow));
    }
    if (const EggChanceUIManager* e = session_.EggChanceTable())
        for (int32_t n : e->CandidateNumbers) mix(h, n);
    // A video shown is a step on; asking again for one that never loads is not.
    if (ads_) mix(h, ads_->RewardedShows());
    return h;
}

// Restarts the wait whenever the signature changes. Once it has stayed the same for
// watchdogSeconds, the text goes into the report, where runBot treats it as a failed run.
void Bot::Watch() {
    const double now = session_.world().Now();
    const uint64_t signature = Signature();
    if (signature != lastSignature_) {
        lastSignature_ = signature;
        unchangedSince_ = now;
        return;
    }
    if (now - unchangedSince_ < options_.watchdogSeconds) return;
    report_.stuck = "nothing changed for " + std::to_string(static_cast<int>(now - unchangedSince_)) +
                    " s of game time after " + std::to_string(roundsDone_) + " rounds: " + Screen();
}

// Describes the screen for the stuck message: open windows, key numbers, and the last few actions,
// oldest first. It only reads, so the state it reports is the one that stalled.
std::string Bot::Screen() const {
    const MainGameManager& p = *MainGameManager::Instance();
    const G& c = *session_.Controller();
    std::string s = std::string("screen ") + gameName(p.CurrentGameID);
    auto window = [&](const char* name, const SceneObject* o) {
        if (shown(o)) s += std::string(", ") + name + " open";
    };
    window("result window", c.TotalResultWindow);
    window("coin offer", c.AdvertiseCoin);
    window("jackpot offer", c.AdvertiseJackpot);
    window("egg chance offer", c.AdvertiseEggchance);
    window("bingo chance offer", c.AdvertiseBingochance);
    window("menu", c.MenuWindow);
    if (videoPlaying(c)) s += ", a video is playing";
    if (const DiamonGameUIManager* d = session_.DiamondTable(); d && p.CurrentGameID == Global::GEME_SUB_DIAMOND) {
        window("rule window", d->ruleWindow);
        window("give-up notice", d->GiveUpNotice);
        if (shown(d->ContinueBtn))
            s += ", continue for " + std::to_string(d->nContinueDiamond) +
                 (Tappable(d->ContinueBtn) ? " diamonds (on)" : " diamonds (off)");
        s += ", step " + std::to_string(d->nStep);
    }
    s += "; state: coins " + std::to_string(p.nPlayerCoin) + ", diamonds " + std::to_string(p.nPlayerDiamond) +
         ", round " + (c.isStartGame ? "running" : "not running") + ", balls launched " +
         std::to_string(c.round.nLunchedBalls) + ", landed " + std::to_string(c.round.nCurrentBallIndex) +
         ", start button " + (Tappable(c.StartBtn) ? "on" : "off");
    if (ads_) s += ", videos asked " + std::to_string(ads_->RewardedLoads());
    s += "; last actions:";
    for (const auto& a : recent_) s += " [" + a + "]";
    return s;
}

// Compares the table after each round with the way it looked at the first betting frame. Both are
// taken at the same point of play, with no round running, so the numbers can be compared.
// Violations are collected and the run goes on; runBot then exits with 3.
void Bot::CheckInvariants() {
    World& w = session_.world();
    if (!baselineTaken_) {
        baselineTaken_ = true;
        baselineObjects_ = w.ObjectCount();
        baselineSequences_ = w.Sequences().RunningCount();
        return;
    }
    if (!resultSeen_) return;  // once per round, at the first betting frame after it
    const MainGameManager& p = *MainGameManager::Instance();
    auto broken = [&](const std::string& what) {
        report_.AddViolation("after round " + std::to_string(roundsDone_) + ": " + what);
    };
    if (p.nPlayerCoin < 0 || p.nPlayerCoin > Global::MAX_COIN) broken("coins " + std::to_string(p.nPlayerCoin));
    if (p.nPlayerDiamond < 0 || p.nPlayerDiamond > Global::MAX_DIAMOND)
        broken("diamonds " + std::to_string(p.nPlayerDiamond));
    // -1 is a legal slot value, so the lower bound is not zero.
    for (int i = 0; i < MainGameManager::EGG_SLOT_COUNT; ++i)
        if (p.nPlayerGetEggs[i] < -1 || p.nPlayerGetEggs[i] > Global::EGG_Lv10)
            broken("egg slot " + std::to_string(i) + " = " + std::to_string(p.nPlayerGetEggs[i]));
    if (w.ObjectCount() != baselineObjects_)
        broken("scene holds " + std::to_string(w.ObjectCount()) + " objects, not " + std::to_string(baselineObjects_));
    // Unlike the object count, which must match exactly, fewer sequences are accepted: only a
    // growing number shows that a round left some running.
    if (w.Sequences().RunningCount() > baselineSequences_) {
        std::string names;
        for (const auto& n : w.Sequences().RunningNames()) names += " " + n;
        broken(std::to_string(w.Sequences().RunningCount()) + " sequences running, more than the " +
               std::to_string(baselineSequences_) + " of a fresh table:" + names);
    }
    // Further betting frames before the next result would repeat the same violations, so the check
    // is switched off until then.
    resultSeen_ = false;
}

// Completes a copy with the build data, the final profile and the controller's entry counts. The
// running report stays untouched, so calling this again later gives up-to-date values.
BotReport Bot::Report() const {
    BotReport r = report_;
    r.commit = EGGSPIN_COMMIT;
    r.buildType = EGGSPIN_BUILD_TYPE;
#ifdef EGGSPIN_HAS_BULLET
    r.physicsVersion = "Bullet " + BulletTable::LibraryVersion();
#else
    r.physicsVersion = "none";
#endif
    const MainGameManager& p = *MainGameManager::Instance();
    // The profile is listed under the save's own key names, so it can be compared with a printed
    // profile.
    r.profile[std::string(ProfileKeys::PlayerLevel)] = p.nPlayerLevel;
    r.profile[std::string(ProfileKeys::PlayerCoin)] = p.nPlayerCoin;
    r.profile[std::string(ProfileKeys::PlayerDiamond)] = p.nPlayerDiamond;
    r.profile[std::string(ProfileKeys::BingoTime)] = p.nBingoTime;
    for (int i = 0; i < MainGameManager::EGG_SLOT_COUNT; ++i)
        r.profile[ProfileKeys::PlayerGetEggs(i)] = p.nPlayerGetEggs[i];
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
