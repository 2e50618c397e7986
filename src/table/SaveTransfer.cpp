/*
 * Carries the player's progress out to a file and back through the platform's carrier. Export
 * writes the profile as text and offers it; Import asks for a file, whose text reaches Take
 * through a callback. Take checks the text, stores its values, reloads the profile and restarts,
 * in that order, so a refusal leaves the profile in play untouched.
 */
#include "table/SaveTransfer.h"

#include "core/MainGameManager.h"
#include "core/TransformUtils.h"
#include "platform/Label.h"
#include "platform/SceneOps.h"
#include "platform/Services.h"
#include "table/SaveFile.h"

namespace eggspin {

void SaveTransfer::Export() {
    ISaveCarrier* carrier = Services::Carrier();
    if (!carrier || !profile) return;
    carrier->Offer(SaveFile::kFileName, SaveFile::Write(*profile, Services::Prefs(), Services::Clock().UtcSeconds()));
    Services::Log().Info("profile: the progress was handed over as " + std::string(SaveFile::kFileName));
}

void SaveTransfer::Import() {
    ISaveCarrier* carrier = Services::Carrier();
    if (!carrier) return;
    // The component outlives the picker: the scene lives as long as the page.
    carrier->Ask([this](std::string text) { Take(text); });
}

void SaveTransfer::Take(const std::string& text) {
    const SaveFile::Reading reading = SaveFile::Read(text);
    // A reading with an error holds no values, so this test must come before Apply.
    if (!reading.error.empty() || !profile) {
        Services::Log().Warning("profile: a save file was refused: " + reading.error);
        SetText(TransformUtils::GetChild<Label>(notice, "Text"), kRefused + reading.error + ".");
        Show(notice);
        return;
    }
    if (!SaveFile::Apply(reading.values, Services::Prefs())) {
        Services::Log().Error("profile: the imported save could not be stored");
        SetText(TransformUtils::GetChild<Label>(notice, "Text"),
                kRefused + std::string(Services::Prefs().SaveProblem()) + ".");
        Show(notice);
        return;
    }
    // The profile in play is the file's now, so no later save writes the old one back.
    profile->LoadPlayerInfo();
    Services::Log().Info("profile: a save file was imported; the game starts again on it");
    // Restart comes last, once the store and the profile both hold the imported values.
    if (ISaveCarrier* carrier = Services::Carrier()) carrier->Restart();
}

void SaveTransfer::CloseNotice() { Hide(notice); }

}  // namespace eggspin
