/*
 * Turns a round's result and other coin gains into counting numbers, flying pieces, banners,
 * flashes and sounds. Update polls the scene: when the result window opens, the counters are held
 * back and the total counts up; when that ends, LaunchFlights announces the moment and sends the
 * pieces, and Advance adds each one's share to its counter as it lands. The phase runs from Idle
 * through Counting and Flying back to Idle, and a tap or closing the window cuts it short through
 * Finish. Only the display is delayed, since the labels' texts already hold the true amounts.
 */
#include "effects/WinCelebration.h"

#include <algorithm>
#include <cmath>

#include "effects/CountingLabel.h"
#include "effects/TouchFeel.h"
#include "platform/AudioSource.h"
#include "platform/Label.h"
#include "platform/ParticleSystem.h"
#include "platform/SceneObject.h"
#include "platform/Sprite.h"
#include "platform/World.h"

namespace eggspin {

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kFlightSeconds = 0.55f;
constexpr float kFlightGap = 0.07f;
constexpr float kPulseSeconds = 0.25f;
constexpr float kNoticeSeconds = 1.6f;
constexpr float kBannerSeconds = 1.8f;
constexpr std::string_view kTierTitles[] = {"", "BIG WIN!", "HUGE WIN!", "MEGA WIN!"};

int64_t NumberOf(const Label* label) { return CountingLabel::NumberIn(label).value_or(0); }

Vec2 CanvasOf(const SceneObject* o) {
    const Vec3 p = o->WorldPosition();
    return {p.x, p.y};
}

}  // namespace

int WinCelebration::BigWinTier(int64_t won, int64_t stake) {
    if (won <= 0) return 0;
    // Without a stake the ratio is 0, and only the 5000-coin rule below can still give a tier.
    const double ratio = stake > 0 ? static_cast<double>(won) / static_cast<double>(stake) : 0;
    int tier = ratio >= 20 ? 3 : ratio >= 8 ? 2 : ratio >= 2.5 ? 1 : 0;
    // Lifts a large win on a large stake: 5000 on 1000 is a ratio of 5, tier 1, and becomes tier
    // 2. Tier 3 stays as it is.
    if (won >= 5000) tier = std::max(tier, 2);
    return tier;
}

void WinCelebration::Play(const std::string& clip) {
    if (sound) sound->PlayOneShot(clip);
}

void WinCelebration::Update() {
    ++frames_;
    const bool open = resultWindow && resultWindow->activeInHierarchy();
    // Comparing with the last frame's state makes each opening and closing act once.
    if (open && !resultOpen_) OnResultOpened();
    if (!open && resultOpen_) Finish();
    resultOpen_ = open;

    if (coins) {
        const auto now = coins->Target();
        // The first frames set the counter up from the save: that is no gain.
        if (now && lastCoins_ >= 0 && *now > lastCoins_ && !open && phase_ == Phase::Idle && frames_ > 2)
            ShowGain(*now - lastCoins_);
        // Also kept up to date while the window is open, so winnings paid there are not announced
        // again as a gain after it closes.
        if (now) lastCoins_ = *now;
    }
    if (level) {
        const int64_t now = NumberOf(level);
        // The level-up game opens with its own "LEVEL UP!" window: one title at a time.
        if (lastLevel_ > 0 && now > lastLevel_) BigMoment(2, false);
        lastLevel_ = now;
    }
    // A tap anywhere while it counts or flies: the player has seen enough.
    const bool held = world().InputState().PointerHeld();
    // Only a new press counts, so a finger already down when the window opened does not skip the
    // count.
    if (held && !wasHeld_ && open && phase_ != Phase::Idle) SkipToEnd();
    wasHeld_ = held;
    // Checked after the tap: a skip has set the phase to Idle by now, so no pieces are launched
    // for it.
    if (phase_ == Phase::Counting && !(totalWin && totalWin->Busy())) LaunchFlights();
    Advance(static_cast<float>(world().Time().realDeltaTime));
}

void WinCelebration::OnResultOpened() {
    won_ = totalWin ? totalWin->Target().value_or(0) : 0;
    stake_ = NumberOf(totalStake);
    lastTier_ = 0;
    // What the round won besides coins makes it a moment too: a line of five, eggs.
    int eggs = 0;
    for (const Sprite* egg : resultEggs) eggs += egg && !egg->spriteName.empty();
    kindTier_ = 0;
    kindTitles_.clear();
    if (fiveLines && *fiveLines > 0) {
        kindTier_ = 2;
        kindTitles_.push_back("LINE OF FIVE!");
    }
    if (eggs > 0) {
        kindTier_ = std::max(kindTier_, 1);
        kindTitles_.push_back(eggs > 1 ? std::to_string(eggs) + " EGGS WON!" : "EGG WON!");
    }
    // With no coins there is nothing to count or fly, so the phase stays Idle, but a line of five
    // or eggs still get their titles.
    if (won_ <= 0) {
        CelebrateRound();
        return;
    }
    // The window has paid already: the counters hold the old amounts until the pieces land.
    if (coins)
        if (const auto c = coins->Target()) coins->Hold(*c - won_);
    // One diamond for each full 150 coins: 149 give none, 400 give 2. LaunchFlights divides the
    // same way, and the two must agree or the pieces would not make up the amount held back here.
    const int64_t diamondsWon = won_ / 150;
    if (diamonds && diamondsWon > 0)
        if (const auto d = diamonds->Target()) diamonds->Hold(*d - diamondsWon);
    // The time grows with the logarithm of the win: 100 coins take 1.3 seconds.
    if (totalWin) totalWin->CountFrom(0, CountingLabel::SecondsFor(won_));
    phase_ = Phase::Counting;
}

void WinCelebration::LaunchFlights() {
    phase_ = Phase::Flying;
    CelebrateRound();
    const Vec2 from = totalWin ? CanvasOf(&totalWin->gameObject()) : Vec2{0, 0};
    // 100 coins send 7 pieces; from 225 on it is 12.
    const int coinPieces = static_cast<int>(std::clamp<int64_t>(3 + won_ / 25, 3, 12));
    Fly("coin", coinPieces, won_, from, coinIcon, coins, coinCounter, 0);
    const int64_t diamondsWon = won_ / 150;
    if (diamondsWon > 0)
        Fly("diamond", static_cast<int>(std::min<int64_t>(diamondsWon, 5)), diamondsWon, from, diamondIcon, diamonds,
            diamondCounter, 0.25f);
}

void WinCelebration::Fly(std::string_view spriteName, int pieces, int64_t amount, Vec2 from, SceneObject* to,
                         CountingLabel* counter, SceneObject* pulse, float startDelay) {
    // Also covers a missing target or an empty flyer pool, which would make the modulo below
    // divide by zero.
    if (!to || flyers.empty() || pieces <= 0 || world().CalmMotion()) {
        // Calm: nothing flies; the counter steps up where it stands.
        if (counter) counter->Release();
        if (pulse && pieces > 0) pulses_.push_back({pulse, kPulseSeconds});
        return;
    }
    const Vec2 end = CanvasOf(to);
    for (int i = 0; i < pieces; ++i) {
        // The index runs on across calls, so diamonds take the flyers after the coins. With up to
        // 12 coins and 5 diamonds, it takes a pool of 17 to keep two pieces from sharing an
        // object.
        SceneObject* piece = flyers[nextFlyer_++ % flyers.size()];
        if (auto* s = piece->GetComponent<Sprite>()) s->spriteName = std::string(spriteName);
        // Each piece takes its share; the last one brings the counter to the exact total.
        const int64_t share = i + 1 < pieces ? amount / pieces : amount - (amount / pieces) * (pieces - 1);
        // Starts are staggered and sides alternate: the third coin leaves after 0.14 seconds and
        // lands at 0.69.
        flights_.push_back({piece, from, end, startDelay + kFlightGap * static_cast<float>(i), 0, i % 2 ? 1.0f : -1.0f,
                            counter, share, pulse});
    }
}

void WinCelebration::Advance(float dt) {
    for (size_t i = 0; i < flights_.size();) {
        Flight& f = flights_[i];
        f.elapsed += dt;
        const float t = (f.elapsed - f.delay) / kFlightSeconds;
        // Still waiting for its delay, so the piece is not shown yet.
        if (t < 0) {
            ++i;
            continue;
        }
        if (t >= 1) {
            f.piece->SetActive(false);
            if (f.counter) f.counter->Add(f.amount);
            if (f.pulse) pulses_.push_back({f.pulse, kPulseSeconds});
            Play("coin_land");
            // The last flight takes this place, so i stays put to handle it next. f refers to this
            // slot and must not be used for the landed piece after this.
            flights_[i] = flights_.back();
            flights_.pop_back();
            continue;
        }
        f.piece->SetActive(true);
        // A curve out to one side and up to the counter, quick at the end.
        const Vec2 mid{(f.from.x + f.to.x) / 2 + f.side * 120, (f.from.y + f.to.y) / 2 - 40};
        const float u = t * t * (3 - 2 * t);
        // Weights of a quadratic Bezier curve, which add up to 1: the piece starts exactly at
        // from, ends exactly at to and is only pulled towards mid.
        const float a = (1 - u) * (1 - u), b = 2 * (1 - u) * u, c = u * u;
        f.piece->localPosition = {a * f.from.x + b * mid.x + c * f.to.x, a * f.from.y + b * mid.y + c * f.to.y, 0};
        const float s = 1.1f - 0.4f * u;
        f.piece->localScale = {s, s, 1};
        ++i;
    }
    // Also true when Fly launched nothing, as with calm motion, so the phase then ends in the same
    // frame.
    if (phase_ == Phase::Flying && flights_.empty()) {
        if (coins) coins->Release();
        if (diamonds) diamonds->Release();
        phase_ = Phase::Idle;
    }

    for (size_t i = 0; i < pulses_.size();) {
        Pulse& p = pulses_[i];
        p.left -= dt;
        // Half a sine wave: the scale rises to 1.16 midway, and the 0 at the end leaves the object
        // at exactly 1 before its entry goes.
        const float k = p.left > 0 ? std::sin(kPi * (1 - p.left / kPulseSeconds)) : 0;
        p.object->localScale = {1 + 0.16f * k, 1 + 0.16f * k, 1};
        if (p.left <= 0) {
            pulses_[i] = pulses_.back();
            pulses_.pop_back();
        } else {
            ++i;
        }
    }

    if (flash) {
        flashLeft_ = std::max(0.0f, flashLeft_ - dt);
        if (flashLeft_ <= 0) {
            flash->SetActive(false);
        } else {
            // BigMoment sets the length and the time left together, so the length is above 0
            // whenever a flash is running.
            const float t = 1 - flashLeft_ / flashLength_;
            // Calm: one soft glow instead of blinks.
            const int blinks = world().CalmMotion() ? 1 : 1 + lastTier_;
            // Each half wave is one blink, so a lastTier_ of 3 gives four, with the peaks fading
            // towards half strength.
            flash->alpha = std::fabs(std::sin(kPi * static_cast<float>(blinks) * t)) * (1 - 0.5f * t);
        }
    }

    if (banner && bannerLeft_ > 0) {
        bannerLeft_ = std::max(0.0f, bannerLeft_ - dt);
        const float t = 1 - bannerLeft_ / kBannerSeconds;
        SceneObject& o = banner->gameObject();
        // Pops in past its size, settles, and fades at the end.
        const float pop = world().CalmMotion() ? 1
                          : t < 0.12f  ? 0.5f + 0.7f * (t / 0.12f)
                          : t < 0.22f  ? 1.2f - 0.2f * ((t - 0.12f) / 0.1f)
                                       : 1;
        o.localScale = {pop, pop, 1};
        // Full until the last fifth, then fading out over 0.36 seconds.
        o.alpha = t < 0.8f ? 1 : 1 - (t - 0.8f) / 0.2f;
        if (bannerLeft_ <= 0) {
            // Has to come before the queue is checked, because ShowBanner switches this same
            // object on again.
            o.SetActive(false);
            // The next title of the same moment: the fanfare has played, the title pops in with a chime.
            if (!bannerQueue_.empty()) {
                ShowBanner(bannerQueue_.front());
                bannerQueue_.erase(bannerQueue_.begin());
                Play("coin_gain");
            }
        }
    }

    if (gainNotice && noticeLeft_ > 0) {
        noticeLeft_ = std::max(0.0f, noticeLeft_ - dt);
        const float t = 1 - noticeLeft_ / kNoticeSeconds;
        SceneObject& o = gainNotice->gameObject();
        // Rises 30 units, fast at first: halfway through the time it has covered 22.5.
        o.localPosition = {noticeHome_.x, noticeHome_.y + 30 * (1 - (1 - t) * (1 - t)), noticeHome_.z};
        o.alpha = t < 0.7f ? 1 : 1 - (t - 0.7f) / 0.3f;
        if (noticeLeft_ <= 0) {
            // Back to its resting place, which the next ShowGain reads as the home position.
            o.localPosition = noticeHome_;
            o.SetActive(false);
        }
    }
}

void WinCelebration::Finish() {
    // The window was closed, maybe before the pieces arrived: everything shows its true amount.
    for (const Flight& f : flights_) f.piece->SetActive(false);
    flights_.clear();
    if (totalWin) totalWin->Release();
    if (coins) coins->Release();
    if (diamonds) diamonds->Release();
    phase_ = Phase::Idle;
}

void WinCelebration::SkipToEnd() {
    if (totalWin) totalWin->Release();
    // The pieces still to land bring their amounts now.
    for (const Flight& f : flights_) {
        f.piece->SetActive(false);
        if (f.counter) f.counter->Add(f.amount);
    }
    flights_.clear();
    // In the Flying phase LaunchFlights has already announced the round, and a second call would
    // repeat the fanfare.
    if (phase_ == Phase::Counting) {
        // Skipped before anything flew: the moment is still told, the counters show the truth.
        CelebrateRound();
    }
    Finish();
}

void WinCelebration::CelebrateRound() {
    const int coinTier = BigWinTier(won_, stake_);
    lastTier_ = std::max(coinTier, kindTier_);
    if (lastTier_ <= 0) return;
    // A big coin win says so first; a line of five and the eggs still get their own title after it.
    bannerQueue_.clear();
    if (coinTier > 0) bannerQueue_.emplace_back(kTierTitles[std::clamp(coinTier, 1, 3)]);
    bannerQueue_.insert(bannerQueue_.end(), kindTitles_.begin(), kindTitles_.end());
    // A copy, since the erase below destroys the front element. The queue cannot be empty here: a
    // tier above 0 comes from a coin title or from at least one entry in kindTitles_.
    const std::string first = bannerQueue_.front();
    bannerQueue_.erase(bannerQueue_.begin());
    BigMoment(lastTier_, true, first);
}

void WinCelebration::ShowBanner(const std::string& title) {
    if (!banner) return;
    banner->text = title;
    banner->gameObject().SetActive(true);
    bannerLeft_ = kBannerSeconds;
}

void WinCelebration::BigMoment(int tier, bool withBanner, std::string_view title) {
    ++moments_;
    tier = std::clamp(tier, 1, 3);
    if (withBanner) {
        // A moment without its own title replaces whatever was queued, so titles left from an
        // earlier round do not follow it.
        if (title.empty()) bannerQueue_.clear();
        ShowBanner(title.empty() ? std::string(kTierTitles[tier]) : std::string(title));
    }
    if (touch) touch->FeelBigWin();
    const bool calm = world().CalmMotion();
    if (burst && !calm) {
        // Tier 3 gives 120 particles, a spread of 430 and a start size of 1.9.
        burst->count = 40 * tier;
        burst->spread = 160 + 90 * static_cast<float>(tier);
        burst->startSize = 1 + 0.3f * static_cast<float>(tier);
        burst->Play();
    }
    if (flash) {
        // 0.9, 1.3 or 1.7 seconds by tier.
        flashLength_ = flashLeft_ = 0.5f + 0.4f * static_cast<float>(tier);
        flash->alpha = 0;
        flash->SetActive(true);
    }
    Play(tier >= 3 ? "bigwin_jackpot" : "bigwin_fanfare");
}

void WinCelebration::ShowGain(int64_t amount) {
    // lastCoins_ is still the amount before the gain, because Update stores the new one only after
    // this call.
    if (coins) coins->CountFrom(lastCoins_, CountingLabel::SecondsFor(amount));
    if (coinCounter) pulses_.push_back({coinCounter, kPulseSeconds});
    Play("coin_gain");
    if (gainNotice) {
        SceneObject& o = gainNotice->gameObject();
        // Taken only when no notice is running: during one the label is partway up, and each
        // further gain would move its home higher.
        if (noticeLeft_ <= 0) noticeHome_ = o.localPosition;
        gainNotice->text = "+" + std::to_string(amount);
        o.localPosition = noticeHome_;
        o.alpha = 1;
        o.SetActive(true);
        noticeLeft_ = kNoticeSeconds;
    }
    if (amount >= 500) {
        // Set before the call because the flash takes its number of blinks from lastTier_.
        lastTier_ = amount >= 2000 ? 3 : 2;
        BigMoment(lastTier_);
    }
}

}  // namespace eggspin
