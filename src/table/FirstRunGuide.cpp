/*
 * Leads a new player through one round as a small state machine, with a ring, a hand and a caption
 * bubble on the control to use next. Start() either switches the guide off or enters the first
 * step; Go() enters a step and Point() sets its target and caption. Update() polls the controller
 * to choose the next step, then places the marks round the target. Finish() stores that the guide
 * was shown, so it does not start again.
 */
#include "table/FirstRunGuide.h"

#include <algorithm>
#include <cmath>

#include "core/ProfileKeys.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/Services.h"
#include "platform/Sprite.h"
#include "platform/World.h"
#include "table/GeneralGameUIManager.h"
#include "table/NormalGameManager.h"

namespace eggspin {

int32_t FirstRunGuide::frontGame() const {
    return controller && controller->selector ? controller->selector->nSubMainGameID : -1;
}

void FirstRunGuide::Start() {
    const int32_t shown = Services::Prefs().GetInt(ProfileKeys::GuideShown, 0);
    if (shown != 0 && shown != 1)
        Services::Log().Warning("GuideShown holds " + std::to_string(shown) + ": taken as shown, the guide stays away");
    if (shown != 0 || !controller) {
        step_ = Step::Off;
        if (mark) mark->SetActive(false);
        return;
    }
    // Noted before the first step begins, since ChooseGame is left when the game in front differs
    // from this one.
    startGame_ = frontGame();
    Go(Step::ChooseGame);
}

void FirstRunGuide::Go(Step step) {
    step_ = step;
    switch (step) {
        case Step::ChooseGame:
            Point(gameArrow, kChooseGame, -335, 360);
            break;
        case Step::SetStake:
            Point(stakeButton, kSetStake, -105, 134);
            break;
        case Step::PressStart:
            Point(startButton, kPressStart, -195, 128);
            break;
        case Step::TurnCorner:
            // Below the board, over the stake box: the pause notice and the disk stay in view.
            Point(corner, kTurnCorner, 220, -470);
            break;
        // Off, WaitForThink and RoundEnd have nothing to point at, so the marks are hidden while
        // Update() goes on polling in the two waiting steps.
        default:
            if (mark) mark->SetActive(false);
            target_ = nullptr;
            break;
    }
}

void FirstRunGuide::Point(SceneObject* target, std::string_view caption, float bubbleX, float bubbleY) {
    target_ = target;
    // Restarts the motion from rest: at 0 the ring has scale 1 and the hand has no bob.
    clock_ = 0;
    if (text) text->text = std::string(caption);
    bubbleOffset_ = {bubbleX, bubbleY};
    if (mark) mark->SetActive(true);
}

// Needs mark to be set; Update() checks that before it calls. The position is worked out in world
// coordinates and made relative to mark at the end.
void FirstRunGuide::PlaceBubble(Vec3 at, float targetHalfHeight) {
    if (!bubble) return;
    const CanvasRect safe = world().GetScreen().SafeArea();
    const Vec3 home = mark->WorldPosition();
    const Sprite* plate = bubble->GetComponent<Sprite>();
    const float hw = plate ? plate->width / 2 : 270, hh = plate ? plate->height / 2 : 52;
    // std::clamp needs lo <= hi. A plate wider than the safe area breaks that, so it is centred
    // instead: with edges at -200 and 200 and hw 270, lo is 70, hi is -70 and the result is 0.
    auto clamped = [&](float v, float lo, float hi) { return lo > hi ? (lo + hi) / 2 : std::clamp(v, lo, hi); };
    // Where the step wants it, on the screen; if that would lie over the target, the other side of it.
    Vec2 p{clamped(at.x + bubbleOffset_.x, safe.left + hw, safe.right - hw),
           clamped(at.y + bubbleOffset_.y, safe.bottom + hh, safe.top - hh)};
    const float clear = targetHalfHeight + hh;
    // Only the vertical distance counts. With half heights 45 and 52, clear is 97. A target at 500
    // under a safe top of 600 has its bubble, wanted at 628, clamped to 548; that is 48 away, so
    // it flips to 500 - 105 = 395.
    if (std::fabs(p.y - at.y) < clear) {
        const float flipped = at.y - (bubbleOffset_.y >= 0 ? 1.0f : -1.0f) * (clear + 8);
        p.y = clamped(flipped, safe.bottom + hh, safe.top - hh);
    }
    bubble->localPosition = {p.x - home.x, p.y - home.y, 0};
}

void FirstRunGuide::Skip() {
    Services::Log().Info("The first-round guide was skipped");
    Finish();
}

// Skipping and playing the round to its end both come through here. A guide broken off before this
// leaves the stored flag alone and starts over at the next Start().
void FirstRunGuide::Finish() {
    Go(Step::Off);
    IPreferenceStore& prefs = Services::Prefs();
    prefs.SetInt(ProfileKeys::GuideShown, 1);
    prefs.Flush();
}

void FirstRunGuide::Update() {
    if (step_ == Step::Off || !controller) return;
    const GeneralGameUIManager& c = *controller;
    const bool staked = c.round.TotalStake() > 0;
    // Without an inThinkTime callback this stays false: TurnCorner is never entered, and
    // WaitForThink finishes when the round is over.
    const bool thinking = inThinkTime && inThinkTime();
    // At most one step is taken per update. The running round is tested before the stake, so a
    // player who starts early goes straight to WaitForThink.
    switch (step_) {
        case Step::ChooseGame:
            if (c.isStartGame)
                Go(Step::WaitForThink);
            else if (staked)
                Go(Step::PressStart);
            else if (frontGame() != startGame_)
                Go(Step::SetStake);
            break;
        case Step::SetStake:
            if (c.isStartGame)
                Go(Step::WaitForThink);
            else if (staked)
                Go(Step::PressStart);
            break;
        case Step::PressStart:
            // A stake taken back before start returns the guide to SetStake.
            if (c.isStartGame)
                Go(Step::WaitForThink);
            else if (!staked)
                Go(Step::SetStake);
            break;
        case Step::WaitForThink:
            // A round that ends without any think time finishes the guide here, so it cannot wait
            // for ever.
            if (thinking)
                Go(Step::TurnCorner);
            else if (!c.isStartGame)
                Finish();
            break;
        case Step::TurnCorner:
            if (!thinking) Go(Step::RoundEnd);
            break;
        case Step::RoundEnd:
            if (!c.isStartGame) Finish();
            break;
        default:
            break;
    }
    // Tested again because the switch above may just have finished the guide or entered a step
    // that hides mark.
    if (step_ == Step::Off || !mark || !mark->activeSelf()) return;

    // The ring breathes round the target and the hand taps at it; both hide when it is out of view.
    clock_ += static_cast<float>(world().Time().realDeltaTime);
    const bool inView = target_ && target_->activeInHierarchy();
    const Vec3 at = inView ? target_->WorldPosition() : Vec3{};
    const Vec3 home = mark->WorldPosition();
    if (ring) {
        ring->SetActive(inView);
        // Round the whole target: a corner block is larger than a button.
        if (inView && ringTarget_ != target_) {
            // Measured once per target, not on each update. A button of 120 by 80 at scale 1 gives
            // 120 + 28 = 148; a target without a Button keeps 90.
            ringTarget_ = target_;
            float across = 90;
            if (const Button* b = target_->GetComponent<Button>()) {
                const Vec3 scale = target_->WorldScale();
                across = std::max(std::fabs(b->Size().x * scale.x), std::fabs(b->Size().y * scale.y)) + 28;
            }
            ringSize_ = {across, across};
        }
        // Never cut by the screen's edge: near it the ring narrows to what fits, breathing included.
        constexpr float kBreath = 0.08f;
        const CanvasRect safe = world().GetScreen().SafeArea();
        // Twice the distance to the nearer edge, less the breathing and a margin of 2. A target
        // 100 from the edge allows 200 / 1.08 - 2, about 183, which swells to about 198 and stays
        // under 200.
        const float roomX = 2 * std::min(at.x - safe.left, safe.right - at.x) / (1 + kBreath) - 2;
        const float roomY = 2 * std::min(at.y - safe.bottom, safe.top - at.y) / (1 + kBreath) - 2;
        if (auto* sprite = ring->GetComponent<Sprite>()) {
            // The floor of 20 keeps the size positive when the target lies at or beyond the safe
            // edge and the room is negative.
            sprite->width = std::max(20.0f, std::min(ringSize_.x, roomX));
            sprite->height = std::max(20.0f, std::min(ringSize_.y, roomY));
        }
        ring->localPosition = {at.x - home.x, at.y - home.y, 0};
        const float s = 1 + kBreath * std::sin(clock_ * 5.0f);
        ring->localScale = {s, s, 1};
    }
    // With the target out of view the bubble keeps its last place, while the ring and the hand are
    // hidden.
    if (inView) {
        const Button* b = target_->GetComponent<Button>();
        PlaceBubble(at, b ? b->HitArea().Height() / 2 : 45);
    }
    if (hand) {
        hand->SetActive(inView);
        // From below and to the right, or to the left near the right edge, tapping.
        const float side = at.x > world().GetScreen().SafeArea().right - 110 ? -1.0f : 1.0f;
        // The absolute sine makes the hand move away and come back to the same rest point, one tap
        // about every 0.9 s.
        const float bob = 10 * std::fabs(std::sin(clock_ * 3.5f));
        hand->localPosition = {at.x - home.x + side * (30 + bob * 0.6f), at.y - home.y - 40 - bob, 0};
        // A scale of -1 mirrors the hand when it stands on the left of its target.
        hand->localScale = {side, 1, 1};
    }
}

}  // namespace eggspin
