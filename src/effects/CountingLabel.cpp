#include "effects/CountingLabel.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/AudioSource.h"
#include "platform/Label.h"
#include "platform/World.h"

namespace eggspin {

namespace {
constexpr float kTickGap = 0.05f;  // the ticks stay a rattle, not a buzz
}

std::optional<int64_t> CountingLabel::NumberIn(const Label* label) {
    if (!label) return std::nullopt;
    const std::string& t = label->text;
    int64_t v = 0;
    const auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (error != std::errc{} || end != t.data() + t.size()) return std::nullopt;
    return v;
}

float CountingLabel::SecondsFor(int64_t amount) {
    // Longer for bigger wins, but never a wait: under a second for small ones, two at most.
    if (amount <= 0) return 0;
    return std::clamp(0.5f + 0.4f * std::log10(static_cast<float>(amount)), 0.5f, 2.0f);
}

void CountingLabel::CountFrom(int64_t from, float seconds) {
    const auto target = Target();
    if (!target || from >= *target || seconds <= 0) {
        Release();
        return;
    }
    mode_ = Mode::Counting;
    from_ = from;
    seconds_ = seconds;
    elapsed_ = 0;
    Show(from);
}

void CountingLabel::Hold(int64_t value) {
    const auto target = Target();
    if (!target || value >= *target) {
        Release();
        return;
    }
    mode_ = Mode::Holding;
    Show(value);
}

void CountingLabel::Add(int64_t amount) {
    if (mode_ != Mode::Holding) return;
    const auto target = Target();
    if (!target || shown_ + amount >= *target) {
        Release();
        return;
    }
    Show(shown_ + amount);
}

void CountingLabel::Release() {
    mode_ = Mode::Plain;
    if (label) label->shown.reset();
    if (const auto target = Target()) shown_ = *target;
}

void CountingLabel::Show(int64_t value) {
    if (value != shown_ && ticks && sinceTick_ >= kTickGap) {
        ticks->PlayOneShot(tickClip);
        sinceTick_ = 0;
    }
    shown_ = value;
    if (label) label->shown = std::to_string(value);
}

void CountingLabel::Update() {
    const float dt = static_cast<float>(world().Time().realDeltaTime);
    sinceTick_ += dt;
    if (mode_ == Mode::Plain) return;
    const auto target = Target();
    // The truth moved below what is shown (a stake taken, a new round): show it as it is.
    if (!target || *target < shown_) {
        Release();
        return;
    }
    if (mode_ != Mode::Counting) return;
    elapsed_ += dt;
    if (elapsed_ >= seconds_) {
        Show(*target);
        Release();
        return;
    }
    // Quick at first, slowing into the total.
    const float t = elapsed_ / seconds_;
    const double eased = 1 - std::pow(1 - t, 2.5);
    Show(from_ + static_cast<int64_t>(std::floor(static_cast<double>(*target - from_) * eased)));
}

}  // namespace eggspin
