#pragma once
// The controls laid over the table: the speed button, the time-out notice,
// the help window and the no-stake popup. Each builder puts its object under
// `parent` (the canvas, origin at its centre) and returns the wired component.
namespace eggspin {
class BettingError;
class FastButton;
class Help;
class SceneObject;
class TimeOut;
}  // namespace eggspin

namespace eggspin::scene {

// "FastButton" near the disk's lower right, with "FastNowTxt"; "PauseInfo" over the ball history.
FastButton* BuildFastButton(SceneObject* parent);
// "TimeOut" with its notice "TimeOutObj" over the disk, hidden.
TimeOut* BuildTimeOut(SceneObject* parent);
// "Help" with the window "HelpPart", hidden; the help button calls Help::ShowHelp.
// `taps`: the help speaks of taps (a touch screen), not of keys.
Help* BuildHelp(SceneObject* parent, bool taps = false);
// "BettingError", the popup itself; it hides itself on the first frame.
BettingError* BuildBettingError(SceneObject* parent);

}  // namespace eggspin::scene
