/*
 * Runs a tree of objects one frame at a time. Step moves the clocks on, wakes new components, then
 * runs main-thread work, queued input, fixed physics steps, Start and Update calls, and timed
 * sequences, and frees destroyed objects last. The lists of components, buttons and windows hold
 * plain pointers into a tree that its parents own, so destruction is split in two: Destroy marks
 * and queues an object, and FlushDestroyed clears the component lists before it frees the memory.
 * Loops that run component code go by index, because that code may add to the list being walked.
 */
#include "platform/World.h"

#include <algorithm>
#include <cmath>

#include "platform/Anchor.h"
#include "platform/Button.h"
#include "platform/ModalBackdrop.h"
#include "platform/ModalWindow.h"
#include "platform/ScrollList.h"
#include "platform/Services.h"
#include "platform/StaticReset.h"

namespace eggspin {
namespace {
World* gCurrent = nullptr;
}

// The templates' top is switched off before anything is built under it, so that AwakePending
// passes over components whose object is inactive there. The world that was current is remembered,
// and the destructor puts it back.
World::World() {
    StaticReset::RunAll();
    root_ = std::make_unique<SceneObject>(*this, "");
    templates_ = std::make_unique<SceneObject>(*this, "(templates)");
    templates_->activeSelf_ = false;
    templates_->activeInHierarchy_ = false;
    components_.reserve(4096);
    pendingAwake_.reserve(1024);
    pendingStart_.reserve(1024);
    pendingDestroy_.reserve(256);
    previous_ = gCurrent;
    gCurrent = this;
}

World::~World() {
    scheduler_.StopAll();
    // Components see OnDestroy while the tree still stands.
    for (Component* c : components_)
        if (!c->destroyed_ && c->awake_) c->OnDestroy();
    // From here FindLive answers nullptr for these components, even while their memory is being
    // freed.
    for (Component* c : components_) c->destroyed_ = true;
    // An OnDestroy above may have started a new sequence, so they are stopped a second time.
    scheduler_.StopAll();
    // Members are destroyed in reverse order of declaration, which would leave the trees to go
    // last, after the scheduler and the button and window lists. Freeing them here keeps those
    // members alive while component destructors run.
    root_.reset();
    templates_.reset();
    if (gCurrent == this) gCurrent = previous_;
    StaticReset::RunAll();
}

World* World::Current() { return gCurrent; }

// A static inside a function is made on first use, so hooks can be registered during static
// initialisation of other files, in whatever order that happens.
std::vector<World::DestroyHook>& World::destroyHooks() {
    static std::vector<DestroyHook> hooks;
    return hooks;
}

void World::OnObjectDestroyed(DestroyHook hook) { destroyHooks().push_back(hook); }

// The parent owns the new object; without a parent it becomes a scene root. The pointer returned
// is for use, not for deleting.
SceneObject* World::CreateObject(std::string name, SceneObject* parent) {
    return (parent ? parent : root_.get())->AddChild(std::move(name));
}

namespace {
// Shared by every world and never reset, so a serial kept from one world finds nothing in a later
// one. Counting starts at 1, which leaves 0 free.
uint64_t gNextComponentSerial = 1;
}

// A destroyed component stays in the map until FlushDestroyed runs, so the flag has to be tested
// as well as the key.
Component* World::FindLive(uint64_t serial) const {
    auto it = live_.find(serial);
    return it == live_.end() || it->second->destroyed_ ? nullptr : it->second;
}

// The dynamic type decides which tick lists the component joins, so it must be fully constructed
// by the time it comes here.
void World::Track(Component* c) {
    c->serial_ = gNextComponentSerial++;
    live_.emplace(c->serial_, c);
    const std::type_index type(typeid(*c));
    if (!noUpdate_.count(type)) updaters_.push_back(c);
    if (!noFixedUpdate_.count(type)) fixedUpdaters_.push_back(c);
    lifecycleDirty_ = true;  // a full pass will look at it
    components_.push_back(c);
    pendingAwake_.push_back(c);
}

// Works for the exact type, so a derived class is dropped separately. The lists are not touched
// here, since the call may come from inside a tick loop that is walking them by index;
// CompactTicks shortens them later.
void World::DropFromTicks(const std::type_info& type, bool physics) {
    (physics ? noFixedUpdate_ : noUpdate_).insert(std::type_index(type));
    ticksDirty_ = true;
}

// The flag is set before Awake so that a nested pass meeting this component does not wake it
// twice. Whether it is enabled is asked after Awake, which may have switched it off. It queues for
// Start either way and waits there until it is active and enabled.
void World::Wake(Component* c) {
    c->awake_ = true;
    c->Awake();
    if (c->IsActiveAndEnabled()) c->OnEnable();
    pendingStart_.push_back(c);
    startDirty_ = true;
}

void World::AwakePending() {
    if (!lifecycleDirty_) return;
    // Awake may activate or instantiate objects, which asks for another pass: it runs
    // after this one, never nested inside it.
    if (awakening_) {
        awakeAgain_ = true;
        return;
    }
    awakening_ = true;
    do {
        awakeAgain_ = false;
        lifecycleDirty_ = false;
        // Awake may add components (they are appended and met by this loop); index, do not iterate.
        size_t keep = 0;
        // Components on inactive objects are moved to the front and stay pending; the others drop
        // out. With A active, B inactive and C active, A and C wake and the list ends as just B.
        // The pointer is copied out first because Wake may make the vector reallocate.
        for (size_t i = 0; i < pendingAwake_.size(); ++i) {
            Component* c = pendingAwake_[i];
            if (c->destroyed_ || c->awake_) continue;
            if (!c->object_->activeInHierarchy()) {
                pendingAwake_[keep++] = c;
                continue;
            }
            Wake(c);
        }
        pendingAwake_.resize(keep);
    } while (awakeAgain_ || lifecycleDirty_);
    awakening_ = false;
}

// An object's own components wake before those of its children, so a child's Awake finds its
// parents awake.
void World::AwakeSubtree(SceneObject& root) {
    if (!root.activeInHierarchy() || root.destroyed_) return;
    // Index loops: an Awake may add components or children here.
    for (size_t i = 0; i < root.components_.size(); ++i) {
        Component* c = root.components_[i].get();
        if (!c->awake_ && !c->destroyed_) Wake(c);
    }
    for (size_t i = 0; i < root.children_.size(); ++i) AwakeSubtree(*root.children_[i]);
    // Needed even when nothing woke here: a component that woke earlier may have been waiting for
    // its object to become active before its Start.
    startDirty_ = true;
}

// Null, the scene root and an object already marked are ignored, so destroying something twice
// queues it once. The memory stays valid until FlushDestroyed.
void World::Destroy(SceneObject* object) {
    if (!object || object->destroyed_ || object == root_.get()) return;
    object->MarkDestroyed();
    pendingDestroy_.push_back(object);
}

// Copies the whole subtree first and wakes it last, so an Awake finds its children, siblings and
// final position in place. Under an inactive parent the copy is not woken here. Components whose
// Clone gives nothing are left out.
SceneObject* World::Instantiate(const SceneObject& templ, SceneObject* parent, Vec3 worldPosition) {
    struct Copier {
        World& w;
        void Copy(const SceneObject& from, SceneObject& to) {
            to.tag = from.tag;
            to.localPosition = from.localPosition;
            to.localEulerAngles = from.localEulerAngles;
            to.localScale = from.localScale;
            to.alpha = from.alpha;
            to.activeSelf_ = from.activeSelf_;
            to.activeInHierarchy_ = to.activeSelf_ && (!to.parent_ || to.parent_->activeInHierarchy_);
            for (const auto& c : from.components()) {
                if (c->destroyed_) continue;
                if (auto copy = c->Clone()) {
                    // The copy begins its own life cycle, whatever stage the source had reached.
                    // With awake_ left true, both waking passes would skip it.
                    copy->awake_ = false;
                    copy->started_ = false;
                    copy->destroyed_ = false;
                    to.Attach(std::move(copy));
                }
            }
            for (const auto& ch : from.children()) {
                if (ch->destroyed_) continue;
                SceneObject* made = to.AddChild(ch->name);
                Copy(*ch, *made);
            }
        }
    };
    SceneObject* made = CreateObject(templ.name, parent);
    Copier{*this}.Copy(templ, *made);
    // The top of the copy is switched on even if the template was off; objects below keep their
    // own setting. The active state of the subtree is then worked out again from the parent.
    made->activeSelf_ = true;
    made->RefreshActive(made->parent_ ? made->parent_->activeInHierarchy_ : true);
    made->SetWorldPosition(worldPosition);
    AwakeSubtree(*made);
    return made;
}

namespace {
// Depth first, parents before children and siblings in order; the starting object itself is not
// tested. A destroyed object hides everything below it.
template <class Pred>
SceneObject* findFirst(SceneObject& at, Pred&& pred) {
    for (const auto& ch : at.children()) {
        if (ch->IsDestroyed()) continue;
        if (pred(*ch)) return ch.get();
        if (auto* f = findFirst(*ch, pred)) return f;
    }
    return nullptr;
}
// Appends to the list without clearing it, so a caller that reuses a vector must empty it first.
template <class Pred>
void findAll(SceneObject& at, Pred&& pred, std::vector<SceneObject*>& out) {
    for (const auto& ch : at.children()) {
        if (ch->IsDestroyed()) continue;
        if (pred(*ch)) out.push_back(ch.get());
        findAll(*ch, pred, out);
    }
}
// Inactive objects count; destroyed ones and the starting object do not.
size_t countObjects(const SceneObject& at) {
    size_t n = 0;
    for (const auto& ch : at.children())
        if (!ch->IsDestroyed()) n += 1 + countObjects(*ch);
    return n;
}
}  // namespace

SceneObject* World::FindByName(std::string_view name) const {
    return findFirst(*root_, [&](SceneObject& o) { return o.activeInHierarchy() && o.name == name; });
}

SceneObject* World::FindWithTag(std::string_view tag) const {
    return findFirst(*root_, [&](SceneObject& o) { return o.activeInHierarchy() && o.tag == tag; });
}

void World::FindAllWithTag(std::string_view tag, std::vector<SceneObject*>& out) const {
    findAll(
        *root_, [&](SceneObject& o) { return o.activeInHierarchy() && o.tag == tag; }, out);
}

size_t World::ObjectCount() const { return countObjects(*root_); }

// The topmost ancestor decides: a template ends at the templates' top, and a detached object at
// itself.
bool World::IsInScene(const SceneObject& o) const {
    const SceneObject* at = &o;
    while (at->parent()) at = at->parent();
    return at == root_.get();
}

void World::RegisterButton(Button* b) { buttons_.push_back(b); }

// Every pointer to the button is dropped, the input state's included; otherwise the next
// pointer-up would call Release on a button that may be gone.
void World::UnregisterButton(Button* b) {
    buttons_.erase(std::remove(buttons_.begin(), buttons_.end(), b), buttons_.end());
    moving_.erase(std::remove(moving_.begin(), moving_.end(), b), moving_.end());
    if (input_.pressed_ == b) input_.pressed_ = nullptr;
    if (input_.pressedThisFrame_ == b) input_.pressedThisFrame_ = nullptr;
    if (input_.refusedThisFrame_ == b) input_.refusedThisFrame_ = nullptr;
}

namespace {
bool isInside(const SceneObject& o, const SceneObject& root) {
    for (const SceneObject* at = &o; at; at = at->parent())
        if (at == &root) return true;
    return false;
}
}  // namespace

void World::OpenWindow(ModalWindow* window) {
    if (std::find(windows_.begin(), windows_.end(), window) == windows_.end()) windows_.push_back(window);
    WindowsChanged();
}

void World::CloseWindow(ModalWindow* window) {
    windows_.erase(std::remove(windows_.begin(), windows_.end(), window), windows_.end());
    WindowsChanged();
}

// Greater depth wins, then the later opening time. Of windows with depth 10 opened at 1 s, depth
// 10 at 2 s and depth 5 at 3 s, the second is on top. The answer is worked out on each call, so a
// changed depth counts at once.
ModalWindow* World::TopWindow() const {
    ModalWindow* top = nullptr;
    for (ModalWindow* w : windows_)
        if (!top || w->depth > top->depth || (w->depth == top->depth && w->OpenedAt() > top->OpenedAt())) top = w;
    return top;
}

// The walk starts at the object itself and goes upwards, so with nested windows the nearest one is
// found first.
ModalWindow* World::WindowOf(const SceneObject& o) const {
    if (windows_.empty()) return nullptr;
    for (const SceneObject* at = &o; at; at = at->parent())
        for (ModalWindow* w : windows_)
            if (&w->gameObject() == at) return w;
    return nullptr;
}

// A backdrop going away can pass itself as ifCurrent, so that it does not clear one that has since
// taken its place. A new backdrop is pointed at the top window at once, without waiting for the
// next change.
void World::SetBackdrop(ModalBackdrop* backdrop, const ModalBackdrop* ifCurrent) {
    if (ifCurrent && backdrop_ != ifCurrent) return;
    backdrop_ = backdrop;
    if (backdrop_) backdrop_->Follow(TopWindow());
}

void World::WindowsChanged() {
    const ModalWindow* top = TopWindow();
    if (backdrop_) backdrop_->Follow(top);
    if (!top) return;
    // A hold begun on the table is let go without a click; a swipe glides back.
    if (input_.pressed_ && !isInside(input_.pressed_->gameObject(), top->gameObject()))
        std::exchange(input_.pressed_, nullptr)->Release();
    if (input_.dragging_ && !isInside(input_.dragging_->gameObject(), top->gameObject()))
        std::exchange(input_.dragging_, nullptr)->CancelDrag();
}

void World::SetScreen(const Screen& screen) {
    if (screen == screen_) return;
    screen_ = screen;
    PlaceAnchors(*root_, screen_);
}

Button* World::ButtonAt(Vec2 canvas) const { return TopButtonAt(canvas, false); }

// Inactive buttons never count; evenDisabled lets in those that are disabled or held back. Among
// hits at depths 3, 5 and 5, the last one registered wins.
Button* World::TopButtonAt(Vec2 canvas, bool evenDisabled) const {
    const ModalWindow* top = TopWindow();
    Button* best = nullptr;
    int bestDepth = 0;
    for (Button* b : buttons_) {
        if (!b->IsActiveAndEnabled() || ((!b->isEnabled || b->HeldBack()) && !evenDisabled) || !b->Contains(canvas))
            continue;
        if (top && !isInside(b->gameObject(), top->gameObject())) continue;
        const int depth = b->HitDepth();
        // Later registration wins ties: it was built on top.
        if (!best || depth >= bestDepth) {
            best = b;
            bestDepth = depth;
        }
    }
    return best;
}

// A press goes to the first taker: a window that closes on any input, a button that can be
// pressed, a disabled button that answers with a refusal, then a scroll list. A swipe begun on a
// pressable button therefore does not move the list behind it.
void World::RoutePointerDown(Vec2 at) {
    input_.held_ = true;
    input_.position_ = at;
    input_.downAt_ = at;
    input_.pressed_ = nullptr;
    input_.dragging_ = nullptr;
    ModalWindow* top = TopWindow();
    // With a window open the press belongs to that window and is not reported as input to the
    // table.
    if (!top) input_.anyThisFrame_ = true;
    if (top && top->closesOnAnyInput) {
        top->Close();  // the tap is spent on closing it
        return;
    }
    input_.pressed_ = ButtonAt(at);
    if (input_.pressed_) {
        // Answers governs the visible response alone; Press is called in either case.
        if (input_.pressed_->Answers()) {
            input_.pressedThisFrame_ = input_.pressed_;
            Animate(input_.pressed_);
        }
        input_.pressed_->Press();
        return;
    }
    // ButtonAt found nothing, so a button found here is disabled or held back. One that does not
    // answer lets the press go on to the lists.
    if (Button* under = TopButtonAt(at, true); under && under->Answers()) {
        // Under the finger, but it cannot be pressed now: a soft "no".
        input_.refusedThisFrame_ = under;
        under->refusing = kRefuseSeconds;
        Animate(under);
        return;
    }
    for (auto* list : ScrollList::All(*this))
        if (list->IsActiveAndEnabled() && list->Contains(at) &&
            (!top || isInside(list->gameObject(), top->gameObject()))) {
            input_.dragging_ = list;
            list->BeginDrag(at);
            break;
        }
}

// Events are applied in the order they came, and the top window is asked for anew at each press or
// key. If one tap closes a window, a second tap in the same frame reaches what lay beneath. Code
// called from here must not queue further input, because the loop holds iterators into the queue.
void World::RouteInput() {
    input_.anyThisFrame_ = false;
    input_.keysThisFrame_.clear();
    input_.pressedThisFrame_ = nullptr;
    input_.refusedThisFrame_ = nullptr;
    for (const auto& e : input_.queued_) {
        switch (e.kind) {
            case Input::Event::Down:
                RoutePointerDown(e.pos);
                break;
            case Input::Event::Move:
                input_.position_ = e.pos;
                if (input_.dragging_) input_.dragging_->Drag(e.pos);
                break;
            case Input::Event::Up: {
                input_.held_ = false;
                input_.position_ = e.pos;
                // The pointer is cleared before the calls: a click that opens a window leads to
                // WindowsChanged, which must not release the same button again. A click needs the
                // pointer to come up over a button that can still be pressed.
                if (Button* b = std::exchange(input_.pressed_, nullptr)) {
                    b->Release();
                    if (b->IsActiveAndEnabled() && b->isEnabled && !b->HeldBack() && b->Contains(e.pos)) b->Click();
                }
                if (auto* list = std::exchange(input_.dragging_, nullptr)) list->EndDrag(e.pos);
                break;
            }
            case Input::Event::KeyPress: {
                ModalWindow* top = TopWindow();
                // The window is noted before the key may close it. A key that closes a window thus
                // belongs to that window, and readers on the table do not see it in the same
                // frame.
                input_.keysThisFrame_.push_back({e.key, top});
                if (!top) input_.anyThisFrame_ = true;
                if (top && top->ClosesOn(e.key)) top->Close();
                break;
            }
        }
    }
    input_.queued_.clear();
}

// Listed once at most, or the spring would be advanced twice in a frame.
void World::Animate(Button* b) {
    if (std::find(moving_.begin(), moving_.end(), b) == moving_.end()) moving_.push_back(b);
}

void World::AnimateButtons(double realSeconds) {
    // A stiff, slightly loose spring: down at once while held, back with a small overshoot.
    constexpr float kStiffness = 900, kDamping = 27;
    // A long frame counts as 0.1 s at most, which also bounds the number of small steps below.
    const float dt = static_cast<float>(std::min(realSeconds, 0.1));
    for (size_t i = 0; i < moving_.size();) {
        Button* b = moving_[i];
        const bool held = input_.held_ && input_.pressed_ == b && b->Contains(input_.position_);
        const float target = held ? 1.0f : 0.0f;
        // Steps of at most about 1/240 s keep the stiff spring stable at low frame rates: 0.03 s
        // gives 7.2, so 8 steps of 0.00375 s. At least one step is taken, so a frame of zero
        // length does not divide by zero.
        const int steps = std::max(1, static_cast<int>(std::ceil(dt * 240)));
        const float h = dt / static_cast<float>(steps);
        for (int s = 0; s < steps; ++s) {
            // Speed is updated first and the position then uses the new speed, which keeps the
            // oscillation from growing. With stiffness 900, a damping of 60 would stop any
            // overshoot; 27 lets it swing past a little.
            b->pressSpeed += (kStiffness * (target - b->pressLook) - kDamping * b->pressSpeed) * h;
            b->pressLook += b->pressSpeed * h;
        }
        b->refusing = std::max(0.0f, b->refusing - dt);
        // Position alone is not enough, since the spring crosses zero at speed while it
        // overshoots.
        const bool resting =
            !held && b->refusing <= 0 && std::fabs(b->pressLook) < 0.002f && std::fabs(b->pressSpeed) < 0.05f;
        if (resting) {
            b->pressLook = b->pressSpeed = 0;
            // The last entry takes this place and the index stays, so that the moved button is
            // still advanced in this frame.
            moving_[i] = moving_.back();
            moving_.pop_back();
        } else {
            ++i;
        }
    }
}

// Game time is saved up and spent in fixed steps. A frame of 0.05 s runs two steps and leaves
// about 0.01 s; the next such frame runs three. At time scale 0 nothing is added, so physics
// stands still.
void World::RunPhysics() {
    accumulator_ += time_.deltaTime;
    const double step = kFixedDeltaTime;
    // A little slack so that float time steps of exactly 0.02 are not lost.
    while (accumulator_ + 1e-9 >= step) {
        accumulator_ -= step;
        time_.fixedTime += step;
        ++time_.physicsSteps;
        inPhysics_ = true;
        // During a step Now() gives the step's own time, not the frame's; the call after the loop
        // sets it back to the frame's time.
        scheduler_.SetNow(time_.fixedTime, time_.realTime);
        // The count is taken beforehand, so components added during this step wait for the next
        // one. Start runs later in the frame than physics, so a component gets no FixedUpdate in
        // the frame it starts.
        const size_t n = fixedUpdaters_.size();
        for (size_t i = 0; i < n; ++i) {
            Component* c = fixedUpdaters_[i];
            if (c->enabled_ && c->started_ && !c->destroyed_ && c->object_->activeInHierarchy()) c->FixedUpdate();
        }
        if (physics_) physics_->Step(*this, kFixedDeltaTime);
        if (onPhysicsStepDone) onPhysicsStepDone();
        scheduler_.RunPhysicsStep(time_.fixedTime);
        inPhysics_ = false;
    }
    scheduler_.SetNow(time_.time, time_.realTime);
}

void World::RunUpdates() {
    if (startDirty_) {
        // Cleared before the loop, so that a Start which activates something sets it again and the
        // waiting list is looked at in the next frame.
        startDirty_ = false;
        // Start may add components; they are appended and started in turn.
        size_t keep = 0;
        for (size_t i = 0; i < pendingStart_.size(); ++i) {
            Component* c = pendingStart_[i];
            if (c->destroyed_) continue;
            if (c->awake_ && c->IsActiveAndEnabled()) {
                c->started_ = true;
                c->Start();
                continue;
            }
            pendingStart_[keep++] = c;
        }
        pendingStart_.resize(keep);
    }
    // Counted after the Start calls, so a component started just now also gets its Update in this
    // frame.
    const size_t n = updaters_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = updaters_[i];
        // Most listed components are switched-off tweens: the cheap test first.
        if (c->enabled_ && c->started_ && !c->destroyed_ && c->object_->activeInHierarchy()) c->Update();
    }
    if (ticksDirty_) CompactTicks();
}

// Must not run while a tick loop is walking these lists, because erasing shifts the entries.
void World::CompactTicks() {
    ticksDirty_ = false;
    auto drop = [](std::vector<Component*>& list, const std::unordered_set<std::type_index>& idle) {
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [&](Component* c) { return c->destroyed_ || idle.count(typeid(*c)) > 0; }),
                   list.end());
    };
    drop(updaters_, noUpdate_);
    drop(fixedUpdaters_, noFixedUpdate_);
}

// Works in stages: components and outside listeners are told while the objects still exist, then
// the lists drop their pointers, and the memory is freed last. Objects destroyed by an OnDestroy
// join the queue and are handled in this same call.
void World::FlushDestroyed() {
    if (!pendingDestroy_.empty()) {
        // Copy out: OnDestroy may destroy more.
        for (size_t i = 0; i < pendingDestroy_.size(); ++i) {
            SceneObject* o = pendingDestroy_[i];
            std::vector<Component*> comps;
            o->GetComponentsInChildren(comps, true);
            for (Component* c : comps) {
                if (c->destroyed_) continue;
                if (c->awake_ && c->enabled_ && o->activeInHierarchy()) c->OnDisable();
                if (c->awake_) c->OnDestroy();
                c->destroyed_ = true;
                // No sequence of this component may resume once it is freed.
                scheduler_.StopAllOf(c);
            }
            // Gathers the object and everything below it, level by level, so that physics and the
            // hooks hear of each one by itself.
            std::vector<SceneObject*> all{o};
            for (size_t k = 0; k < all.size(); ++k)
                for (const auto& ch : all[k]->children()) all.push_back(ch.get());
            if (physics_)
                for (auto* x : all) physics_->OnBodyDestroyed(*x);
            for (auto* x : all)
                for (DestroyHook hook : destroyHooks()) hook(x->id());
        }
        componentsDirty_ = true;
    }
    if (componentsDirty_) {
        ticksDirty_ = true;
        // The map is cleaned first, because the destroyed components are found through
        // components_, which loses them next.
        for (Component* c : components_)
            if (c->destroyed_) live_.erase(c->serial_);
        auto gone = [](Component* c) { return c->destroyed_; };
        components_.erase(std::remove_if(components_.begin(), components_.end(), gone), components_.end());
        pendingAwake_.erase(std::remove_if(pendingAwake_.begin(), pendingAwake_.end(), gone), pendingAwake_.end());
        pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(), gone), pendingStart_.end());
        componentsDirty_ = false;
    }
    // Before anything is freed: the tick lists must not point at it.
    if (ticksDirty_) CompactTicks();
    for (SceneObject* o : pendingDestroy_) {
        SceneObject* p = o->parent();
        if (!p) continue;
        auto& sib = p->children_;
        // The parent's pointer is the owner, so erasing it frees the object with its whole
        // subtree.
        sib.erase(std::remove_if(sib.begin(), sib.end(), [&](const auto& ch) { return ch.get() == o; }), sib.end());
    }
    pendingDestroy_.clear();
}

// Time scale affects game time alone: 0.02 real seconds at scale 0.5 add 0.01 to time and 0.02 to
// realTime. At scale 0, input, button springs and Update calls still run. Freeing comes after the
// sequences, so objects destroyed during the frame stay valid until its logic is done.
void World::Step(double realSeconds) {
    if (realSeconds < 0) realSeconds = 0;
    const double prevGame = time_.time;
    const double prevReal = time_.realTime;
    ++time_.frameCount;
    time_.realDeltaTime = realSeconds;
    time_.deltaTime = realSeconds * time_.timeScale;
    time_.realTime += realSeconds;
    time_.time += time_.deltaTime;
    scheduler_.BeginFrame(time_.frameCount, prevGame, time_.time, prevReal, time_.realTime);

    AwakePending();
    Services::MainThread().Drain();
    RouteInput();
    AnimateButtons(realSeconds);
    RunPhysics();
    RunUpdates();
    scheduler_.RunTimers();
    scheduler_.RunNextFrame();
    scheduler_.RunUntil();
    scheduler_.RunEndOfFrame();
    FlushDestroyed();
    if (onFrameEnd) onFrameEnd();
}

// The number of frames is rounded: 0.51 s at 10 fps runs 5 frames, and 0.04 s runs none. fps must
// be above zero.
void World::RunFor(double seconds, double fps) {
    const double dt = 1.0 / fps;
    const auto frames = static_cast<long>(std::llround(seconds * fps));
    for (long i = 0; i < frames; ++i) Step(dt);
}

// The predicate is asked before each frame, so one that already holds runs no frame, and once more
// after the last.
bool World::RunUntil(const std::function<bool()>& done, double maxSeconds, double fps) {
    const double dt = 1.0 / fps;
    for (double t = 0; t < maxSeconds; t += dt) {
        if (done()) return true;
        Step(dt);
    }
    return done();
}

// ---- input queue ----

void Input::PointerDown(Vec2 canvas) { queued_.push_back({Event::Down, canvas, Key::Other}); }
// position_ changes when RouteInput reaches the event, so moves keep their order among presses and
// releases.
void Input::PointerMove(Vec2 canvas) { queued_.push_back({Event::Move, canvas, Key::Other}); }
void Input::PointerUp(Vec2 canvas) { queued_.push_back({Event::Up, canvas, Key::Other}); }
void Input::KeyDown(Key key) { queued_.push_back({Event::KeyPress, {}, key}); }
// A null window matches keys that came while no window was open.
bool Input::KeyPressedIn(Key key, const ModalWindow* window) const {
    for (const RoutedKey& k : keysThisFrame_)
        if (k.key == key && k.owner == window) return true;
    return false;
}

// A reader sees the keys that came while its own innermost window was on top, or while none was
// open if it sits in none.
bool Input::KeyPressed(Key key, const SceneObject& reader) const {
    if (keysThisFrame_.empty()) return false;
    return KeyPressedIn(key, reader.world().WindowOf(reader));
}

}  // namespace eggspin
