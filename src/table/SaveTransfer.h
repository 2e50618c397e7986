#pragma once
// EXPORT SAVE and IMPORT SAVE in the menu, where the platform can carry a file: the
// progress handed to the player as a file, and a file taken back in its place. A file
// that is not a good save is refused in a notice, and nothing changes.
#include <string>

#include "platform/Component.h"

namespace eggspin {

class MainGameManager;
class SceneObject;

class SaveTransfer : public Component {
public:
    static constexpr const char* TypeName = "SaveTransfer";
    // The notice's first line; the reason follows on the next (the notice says below that nothing changed).
    static constexpr const char* kRefused = "This file was not imported:\n";

    MainGameManager* profile = nullptr;  // whose progress is carried
    SceneObject* notice = nullptr;  // its "Text" label says why a file was refused

    void Export();
    void Import();
    // The text of the file the player picked.
    void Take(const std::string& text);
    void CloseNotice();
};

}  // namespace eggspin
