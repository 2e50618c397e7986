#pragma once
// The side-game selector: which of the four side games is in front of the
// player, with its logo, next-game hint and rule window, and buttons that jump
// to a side game.
#include <cstdint>
#include <functional>
#include <string_view>

#include "core/Global.h"
#include "platform/Component.h"

namespace eggspin {

class SceneObject;
class ScrollList;

class NormalGameManager : public Component {
public:
    static constexpr const char* TypeName = "NormalGameManager";

    int32_t nSubMainGameID = Global::GEME_BINGOLAND;
    SceneObject* ScrollView = nullptr;  // carries the centring ScrollList
    SceneObject* ColorBlastObj = nullptr;
    SceneObject* SugorokuObj = nullptr;
    SceneObject* BingoLandObj = nullptr;
    SceneObject* RockCrushObj = nullptr;
    SceneObject* Logos = nullptr;        // "<Game>_Logo" children
    SceneObject* RuleWindows = nullptr;  // "<Game>_RuleWindow" children
    SceneObject* NextGameUIs = nullptr;  // "<Game>_NextGameUI" children
    // Told the side game now in front, each time the list has centred one (wired by the scene builder).
    std::function<void(int32_t gameID)> onCentred;

    // The list item name of a side game ("BingoLand"), empty for other games.
    static std::string_view SideGameName(int32_t gameID);

    void Start() override;

    void init();
    void knowWhatIsCentered(SceneObject* centeredItem);
    void refreshLogos();
    void refreshNextGameUI();
    void onClickRuleWindow();
    void onCloseRuleWindow();
    void goBingoLand();
    void goSugoroku();
    void goRockCrush();
    void goColorBlast();
    // Centres the side game of that identifier; any other identifier changes nothing.
    void goGame(int32_t gameID);

private:
    ScrollList* List() const;
    SceneObject* ItemOf(int32_t gameID) const;
    void CenterOn(SceneObject* item);
    // Shows "<front game><suffix>" below parent and hides the other three.
    void ShowOnlyFront(SceneObject* parent, std::string_view suffix);
};

}  // namespace eggspin
