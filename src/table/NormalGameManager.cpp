/*
 * Keeps track of which side game is in front and shows the logo, next-game hint and rule window
 * that belong to it. The buttons only ask the scroll list to centre an item; the list then reports
 * back through onCentered, and knowWhatIsCentered records the game, refreshes the screen and tells
 * the listener. Scrolling by hand and pressing a button can therefore share one path.
 */
#include "table/NormalGameManager.h"

#include <array>
#include <string>
#include <utility>

#include "platform/SceneObject.h"
#include "platform/SceneOps.h"
#include "platform/ScrollList.h"
#include "platform/Services.h"
#include "platform/World.h"

namespace eggspin {
namespace {
// These names must match the scene: they are compared with the list items' names and, with a
// suffix added, used to find the logos, hints and rule windows.
constexpr std::array<std::pair<int32_t, std::string_view>, 4> kSideGames = {{
    {Global::GEME_BINGOLAND, "BingoLand"},
    {Global::GEME_SUGOROKU, "Sugoroku"},
    {Global::GEME_ROCKCRUSH, "RockCrush"},
    {Global::GEME_COLORBLAST, "ColorBlast"},
}};
}  // namespace

std::string_view NormalGameManager::SideGameName(int32_t gameID) {
    for (const auto& [id, name] : kSideGames)
        if (id == gameID) return name;
    return {};
}

void NormalGameManager::Start() {
    if (ScrollList* list = List()) {
        // The list may outlive this component; look it up again rather than keep `this`.
        World* w = &world();
        const uint64_t self = serial();
        list->onCentered = [w, self](SceneObject* item) {
            if (auto* selector = dynamic_cast<NormalGameManager*>(w->FindLive(self)))
                selector->knowWhatIsCentered(item);
        };
    }
    nSubMainGameID = Global::GEME_BINGOLAND;
}

void NormalGameManager::init() {}

// An item whose name is not in the table leaves the current game as it was, but the refresh and
// the callback still run. The identifier is set first because both depend on it.
void NormalGameManager::knowWhatIsCentered(SceneObject* centeredItem) {
    if (!centeredItem) return;
    for (const auto& [id, name] : kSideGames)
        if (centeredItem->name == name) nSubMainGameID = id;
    refreshLogos();
    refreshNextGameUI();
    if (onCentred) onCentred(nSubMainGameID);
}

void NormalGameManager::refreshLogos() { ShowOnlyFront(Logos, "_Logo"); }

void NormalGameManager::refreshNextGameUI() { ShowOnlyFront(NextGameUIs, "_NextGameUI"); }

void NormalGameManager::onClickRuleWindow() { ShowOnlyFront(RuleWindows, "_RuleWindow"); }

// Hides all four windows, not just the front one, so it works even if another game has been
// centred since the rules were opened.
void NormalGameManager::onCloseRuleWindow() {
    if (!RuleWindows) return;
    for (const auto& [id, name] : kSideGames) Hide(RuleWindows->Find(std::string(name) + "_RuleWindow"));
}

void NormalGameManager::goBingoLand() { CenterOn(BingoLandObj); }
void NormalGameManager::goSugoroku() { CenterOn(SugorokuObj); }
void NormalGameManager::goRockCrush() { CenterOn(RockCrushObj); }
void NormalGameManager::goColorBlast() { CenterOn(ColorBlastObj); }

void NormalGameManager::goGame(int32_t gameID) {
    if (SceneObject* item = ItemOf(gameID)) CenterOn(item);
}

SceneObject* NormalGameManager::ItemOf(int32_t gameID) const {
    switch (gameID) {
        case Global::GEME_BINGOLAND:
            return BingoLandObj;
        case Global::GEME_SUGOROKU:
            return SugorokuObj;
        case Global::GEME_ROCKCRUSH:
            return RockCrushObj;
        case Global::GEME_COLORBLAST:
            return ColorBlastObj;
        default:
            return nullptr;
    }
}

ScrollList* NormalGameManager::List() const { return ScrollView ? ScrollView->GetComponent<ScrollList>() : nullptr; }

// Leaves nSubMainGameID alone: that changes when the list reports the item as centred, so code
// that needs the new game should wait for onCentred.
void NormalGameManager::CenterOn(SceneObject* item) {
    ScrollList* list = List();
    if (!list) {
        Services::Log().Warning("NormalGameManager: no scroll list to centre a side game");
        return;
    }
    list->CenterOn(item);
}

// Builds each child's name from the table. With Sugoroku in front and "_Logo", Sugoroku_Logo is
// switched on and BingoLand_Logo, RockCrush_Logo and ColorBlast_Logo off. If the current
// identifier has no name, nothing changes.
void NormalGameManager::ShowOnlyFront(SceneObject* parent, std::string_view suffix) {
    const std::string_view front = SideGameName(nSubMainGameID);
    if (!parent || front.empty()) return;
    for (const auto& [id, name] : kSideGames) {
        const std::string childName = std::string(name) + std::string(suffix);
        SceneObject* child = parent->Find(childName);
        if (!child) {
            Services::Log().Warning("NormalGameManager: no '" + childName + "' under '" + parent->name + "'");
            // One missing child is logged and passed over, so the others still switch.
            continue;
        }
        child->SetActive(name == front);
    }
}

}  // namespace eggspin
