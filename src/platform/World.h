#pragma once
// The running game: the scene tree, the clock, the scheduler of timed
// sequences, input routing and the physics step. The front-end feeds it real
// time; tests and the headless runner feed virtual time, as fast as they like.
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/Input.h"
#include "platform/SceneObject.h"
#include "platform/Scheduler.h"
#include "platform/Screen.h"

namespace eggspin {

class Button;
class ModalBackdrop;
class ModalWindow;

// Steps bodies; reports contacts through Component::OnCollisionEnter.
class IPhysics {
public:
    virtual ~IPhysics() = default;
    virtual void Step(World& world, float dt) = 0;
    // An object with a RigidBody was destroyed.
    virtual void OnBodyDestroyed(SceneObject& /*object*/) {}
};

struct TimeState {
    double time = 0;       // game time since start
    double deltaTime = 0;  // game time of the last frame
    double realTime = 0;   // real seconds since start
    double realDeltaTime = 0;
    double fixedTime = 0;  // game time of the last physics step
    float timeScale = 1;
    uint64_t frameCount = 0;
    uint64_t physicsSteps = 0;
};

class World {
public:
    static constexpr float kFixedDeltaTime = 0.02f;

    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world being run (the one most recently made that still lives).
    static World* Current();

    // Code that keeps something per object id drops it here, for the object and everything
    // below it, when an object is destroyed (in every world). Register at static init.
    using DestroyHook = void (*)(uint64_t objectId);
    static void OnObjectDestroyed(DestroyHook hook);

    // The scene. Root() is an invisible top; scene roots are its children.
    SceneObject& Root() { return *root_; }
    SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
    // Destroyed at the end of the frame; invisible to lookups at once.
    void Destroy(SceneObject* object);
    // A deep copy of a template (components that can be copied are copied).
    SceneObject* Instantiate(const SceneObject& templ, SceneObject* parent, Vec3 worldPosition);
    SceneObject* FindByName(std::string_view name) const;  // first active object of that name
    SceneObject* FindWithTag(std::string_view tag) const;
    void FindAllWithTag(std::string_view tag, std::vector<SceneObject*>& out) const;
    template <class T>
    void FindComponents(std::vector<T*>& out) const {
        root_->GetComponentsInChildren(out, true);
    }
    template <class T>
    T* FindComponent() const {
        return root_->GetComponentInChildren<T>(true);
    }
    size_t ObjectCount() const;

    // Time.
    const TimeState& Time() const { return time_; }
    // Game time as the running code sees it (exact inside timed sequences).
    double Now() const { return scheduler_.GameNow(); }
    double RealNow() const { return scheduler_.RealNow(); }
    float TimeScale() const { return time_.timeScale; }
    void SetTimeScale(float scale) { time_.timeScale = scale < 0 ? 0 : scale; }
    bool InPhysicsStep() const { return inPhysics_; }
    // The player asked for less motion: shakes, flights and sparks are calmed where they are drawn.
    bool CalmMotion() const { return calmMotion_; }
    void SetCalmMotion(bool calm) { calmMotion_ = calm; }

    Scheduler& Sequences() { return scheduler_; }
    Input& InputState() { return input_; }

    void SetPhysics(IPhysics* physics) { physics_ = physics; }
    IPhysics* Physics() const { return physics_; }

    // Advances one frame of realSeconds.
    void Step(double realSeconds);
    // Runs frames of 1/fps real seconds until `seconds` of real time have passed.
    void RunFor(double seconds, double fps = 60.0);
    // Runs frames until the predicate holds or maxSeconds of real time pass; true if it held.
    bool RunUntil(const std::function<bool()>& done, double maxSeconds, double fps = 60.0);

    // Components of this type keep the default frame tick (or physics step): skip them.
    void DropFromTicks(const std::type_info& type, bool physics);

    // A live component by serial, or nullptr once it is destroyed.
    Component* FindLive(uint64_t serial) const;

    // Called from UI components.
    void RegisterButton(Button* b);
    void UnregisterButton(Button* b);
    // Topmost enabled, active button whose area holds the canvas point; while a window is
    // open, only the topmost window's own buttons count.
    Button* ButtonAt(Vec2 canvas) const;
    // The same, disabled buttons counted too.
    Button* TopButtonAt(Vec2 canvas, bool evenDisabled) const;
    // How long a refused tap shakes its button.
    static constexpr float kRefuseSeconds = 0.3f;

    // Open windows (called by ModalWindow). The topmost takes all input.
    void OpenWindow(ModalWindow* window);
    void CloseWindow(ModalWindow* window);
    ModalWindow* TopWindow() const;
    // The innermost open window that holds the object; nullptr when it sits in none.
    ModalWindow* WindowOf(const SceneObject& o) const;
    // The dim under the topmost window (called by ModalBackdrop); `ifCurrent`: only when it is this one.
    void SetBackdrop(ModalBackdrop* backdrop, const ModalBackdrop* ifCurrent = nullptr);
    // Whether the object sits below the scene root (not a template).
    bool IsInScene(const SceneObject& o) const;

    // Runs Awake (then OnEnable) of components added since, whose object is active.
    // Builders add and wire components first; the first frame awakens them.
    void AwakePending();
    // An object became active: wake what is below it that never woke.
    void AwakeSubtree(SceneObject& root);
    // Something became active or enabled: pending Start calls are due.
    void MarkStartDirty() { startDirty_ = true; }

    // The screen the canvas fills. Setting a new shape places every anchor again at once
    // (a resize, the phone turned): the round goes on where it was.
    const Screen& GetScreen() const { return screen_; }
    void SetScreen(const Screen& screen);

    // Hooks for a front-end: runs after each frame's logic.
    std::function<void()> onFrameEnd;
    // Runs after each physics step once its contacts are handed over, before the sequences
    // waiting for that step: what the contacts reported is taken in the step it happened.
    std::function<void()> onPhysicsStepDone;

private:
    friend class SceneObject;
    friend class Component;
    void Track(Component* c);
    void RouteInput();
    void Animate(Button* b);
    void AnimateButtons(double realSeconds);
    void RoutePointerDown(Vec2 at);
    // The topmost window changed: the backdrop follows it, and a hold or swipe outside it ends.
    void WindowsChanged();
    void RunPhysics();
    void RunUpdates();
    void FlushDestroyed();
    static std::vector<DestroyHook>& destroyHooks();
    void CompactTicks();
    void Wake(Component* c);

    std::unique_ptr<SceneObject> root_;
    std::unique_ptr<SceneObject> templates_;
    Scheduler scheduler_;
    Input input_;
    TimeState time_;
    double accumulator_ = 0;
    IPhysics* physics_ = nullptr;
    std::vector<Component*> components_;
    std::vector<Component*> updaters_;
    std::vector<Component*> fixedUpdaters_;
    std::unordered_set<std::type_index> noUpdate_, noFixedUpdate_;
    bool ticksDirty_ = false;
    bool lifecycleDirty_ = true;
    bool startDirty_ = false;
    bool awakening_ = false;
    bool awakeAgain_ = false;
    std::unordered_map<uint64_t, Component*> live_;
    std::vector<Component*> pendingAwake_;
    std::vector<Component*> pendingStart_;
    std::vector<SceneObject*> pendingDestroy_;
    std::vector<Button*> buttons_;
    std::vector<Button*> moving_;        // buttons whose look is still springing
    std::vector<ModalWindow*> windows_;  // open, in opening order
    ModalBackdrop* backdrop_ = nullptr;
    bool calmMotion_ = false;
    Screen screen_;
    bool inPhysics_ = false;
    World* previous_ = nullptr;
    bool componentsDirty_ = false;

public:
    // Objects made by builders as templates live here: not in the scene, never ticked.
    SceneObject& Templates() { return *templates_; }
};

}  // namespace eggspin
