#include "table/SaveNotice.h"

#include <algorithm>

#include "platform/Label.h"
#include "platform/SceneOps.h"
#include "platform/Services.h"

namespace eggspin {

void SaveNotice::Start() {
    shownProblem_ = "(unset)";
    Refresh();
}

// Polled every frame: saves happen all over the game, and the store knows best.
void SaveNotice::Update() {
    if (Services::Prefs().SaveProblem() != shownProblem_) Refresh();
}

void SaveNotice::Refresh() {
    const std::string_view problem = Services::Prefs().SaveProblem();
    shownProblem_.assign(problem);
    if (problem.empty()) {
        Hide(noticeObj);
        return;
    }
    if (textLb) {
        textLb->text = std::string(kPrefix) + shownProblem_;
        // About half an em a letter in the game's font: shrink a long reason onto the band.
        const float fitting = kTextWidth / (0.52f * static_cast<float>(textLb->text.size()));
        textLb->fontSize = std::clamp(static_cast<int>(fitting), kSmallestFontSize, kFontSize);
    }
    Show(noticeObj);
}

}  // namespace eggspin
