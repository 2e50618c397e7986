#pragma once
// A player whose coins cannot cover the smallest stake is shown the way on:
// a hand points at FREE while it is offered today, else a button opens the
// free-coin video offer. It shows only while the table waits for stakes with
// no window open, and goes as soon as the coins cover a stake again.
#include "platform/Component.h"

namespace eggspin {

class GeneralGameUIManager;
class SceneObject;

class BrokeGuide : public Component {
public:
    static constexpr const char* TypeName = "BrokeGuide";

    GeneralGameUIManager* table = nullptr;
    SceneObject* freeCoins = nullptr;  // the FREE button it points at
    SceneObject* marker = nullptr;     // the hand and its words, by FREE
    SceneObject* videoBtn = nullptr;   // when FREE is used up for the day

    bool Showing() const;
    void Update() override;
    // The video offer for coins (the button's handler).
    void OpenVideoOffer();

private:
    bool Broke() const;
    float bob_ = 0;
};

}  // namespace eggspin
