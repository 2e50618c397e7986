#pragma once
// What has happened to the rewarded video on screen (or the last one shown).
// Networks deliver the reward before or after the close, sometimes twice,
// sometimes never; this keeps the reward paid at most once per shown video and
// tells the close step whether it was earned. Main thread only.
#include <cstdint>

namespace eggspin {

class ShownVideo {
public:
    // A video was shown for this offer kind; whatever came before is over.
    void Open(int32_t adKind);
    bool IsOpen() const { return open_; }
    int32_t Kind() const { return kind_; }

    // A reward event. True for the one to pay: the first of an open video whose
    // offer can still use it (a chance game that has already gone on cannot).
    bool ReportReward();
    void MarkPaid() { rewardPaid_ = true; }
    bool RewardReported() const { return rewardReported_; }
    bool RewardPaid() const { return rewardPaid_; }
    // Reported but not paid yet: the close step must wait for it.
    bool RewardPending() const { return rewardReported_ && !rewardPaid_; }

    // A closed event. True for the first of an open video.
    bool ReportClose();
    // The close step has gone on with the game.
    void Settle() { settled_ = true; }
    bool Settled() const { return settled_; }

    // Offers whose reward decides how a chance game goes on.
    static bool ContinuesChanceGame(int32_t adKind);

private:
    bool open_ = false;
    int32_t kind_ = -1;
    bool rewardReported_ = false;
    bool rewardPaid_ = false;
    bool closeReported_ = false;
    bool settled_ = false;
};

}  // namespace eggspin
