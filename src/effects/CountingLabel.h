#pragma once
// Shows a label's number counting up, or held back while what it counts is still
// on its way (coins flying to the counter). The label's text stays the truth:
// the count only decides what is drawn, and it always ends on the text.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/Component.h"

namespace eggspin {

class AudioSource;
class Label;

class CountingLabel : public Component {
public:
    Label* label = nullptr;
    AudioSource* ticks = nullptr;  // a tick as the number moves
    std::string tickClip = "coin_tick";

    // Counts what is shown from `from` up to the label's number over `seconds` of real time.
    void CountFrom(int64_t from, float seconds);
    // Shows `value` until Add brings it to the label's number, or Release.
    void Hold(int64_t value);
    void Add(int64_t amount);
    // Back to showing the text.
    void Release();

    bool Busy() const { return mode_ != Mode::Plain; }
    int64_t ShownValue() const { return shown_; }
    // The label's number, if its text is one.
    std::optional<int64_t> Target() const { return NumberIn(label); }
    static std::optional<int64_t> NumberIn(const Label* label);

    static float SecondsFor(int64_t amount);

    void Update() override;

private:
    enum class Mode { Plain, Counting, Holding };
    void Show(int64_t value);

    Mode mode_ = Mode::Plain;
    int64_t from_ = 0, shown_ = 0;
    float seconds_ = 0, elapsed_ = 0, sinceTick_ = 1;
};

}  // namespace eggspin
