#pragma once
// What the window front-end drives: a world with its canvas and table roots,
// stepped in real time and told when the application pauses, returns or quits.
// The game session is one; tests make their own small ones.
namespace eggspin {

class SceneObject;
class TextTable;
class World;

class WindowClient {
public:
    virtual ~WindowClient() = default;
    virtual World& GameWorld() = 0;
    virtual SceneObject* CanvasRoot() const = 0;
    virtual SceneObject* TableRoot() const = 0;
    virtual void Step(double realSeconds) = 0;
    virtual void OnPause() = 0;
    virtual void OnFocus() = 0;
    virtual void OnQuit() = 0;
    // The language its labels are drawn in (nullptr: as written).
    virtual const TextTable* Texts() const { return nullptr; }
    // The client is done: the window closes (a notice that has been read, say).
    virtual bool Finished() const { return false; }
};

}  // namespace eggspin
