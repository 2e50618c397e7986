/*
 * Draws one frame of a scene: a canvas tree of widgets, and a table seen from above through
 * cameras that take their place among the widgets. Render collects drawable components into items,
 * sorts them and records each as textured triangles in output pixels; the layers or the device
 * then show that list. Geometry gathers in vertices_ and indices_ until Flush moves it to target_,
 * which is list_ except while a fading or turning part is painted into a side list. target_ and
 * clip_ are shared by the drawing methods, so whoever changes them must put them back.
 */
#include "app/draw/SceneRenderer.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "platform/Button.h"
#include "platform/GlowLine.h"
#include "platform/Label.h"
#include "platform/MeshRenderer.h"
#include "platform/ParticleSystem.h"
#include "platform/ProgressBar.h"
#include "platform/RigidBody.h"
#include "platform/SceneObject.h"
#include "platform/Sprite.h"
#include "platform/SpriteNames.h"
#include "platform/TableCamera.h"
#include "platform/TextureWidget.h"
#include "platform/Widget.h"
#include "platform/WindowFeel.h"
#include "platform/World.h"

namespace eggspin {
namespace {

using Role = ComponentRoles::Role;

constexpr float kPi = 3.14159265358979f;
// World height added to a table text's own for its drawing order: above any ball.
constexpr float kTextAboveBalls = 1000.0f;
// Particles and glow lines without a widget of their own draw above every widget.
constexpr int kOnTop = INT_MAX;

float Len(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
float Len(Vec3 v) { return v.Length(); }

// Clamps, then rounds to the nearest byte: 0.5 becomes 128. The extra alpha scales only the alpha
// byte; the colours are not multiplied by it here.
Rgba8 ToBytes(Color c, float alpha) {
    auto byte = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a * alpha)};
}

// Stable pseudo-random numbers for particle n of a play, in 0..1.
float Hash01(uint64_t a, uint64_t b) {
    uint64_t x = a * 0x9E3779B97F4A7C15ull ^ (b + 0x632BE59BD9B4E019ull);
    x ^= x >> 31;
    x *= 0xBF58476D1CE4E5B9ull;
    x ^= x >> 29;
    // The top 24 bits over 2^24, which a float holds exactly: the result can be 0 but never
    // reaches 1.
    return static_cast<float>(x >> 40) / static_cast<float>(1ull << 24);
}

// The cut lies close to half a step of an alpha byte (0.5 / 255 is about 0.00196), so what is
// dropped would hardly have come out as 1 of 255.
bool Visible(float alpha) { return alpha > 0.002f; }

// Names an item from one frame to the next by its component's address, its kind and the camera
// pass, so a component seen by two cameras has two keys. The mixing steps can be undone, so
// different inputs stay different as long as addresses leave the top 16 bits clear and the pass
// stays below 256.
uint64_t ItemKey(const void* who, uint32_t kind, uint32_t pass) {
    uint64_t x =
        reinterpret_cast<uintptr_t>(who) ^ (static_cast<uint64_t>(kind) << 56) ^ (static_cast<uint64_t>(pass) << 48);
    x ^= x >> 33;
    x *= 0xFF51AFD7ED558CCDull;
    x ^= x >> 33;
    return x;
}

uint64_t TextureId(const Texture* t) { return reinterpret_cast<uintptr_t>(t); }

// A part must have turned within this many frames to be drawn as one turned picture.
constexpr uint64_t kTurningFrames = 30;
// Likewise an object's alpha must have changed within this many frames to be laid on as one picture,
// and it must draw at least this many items: fewer cost no more drawn one by one.
constexpr uint64_t kFadingFrames = 30;
constexpr int kFadingItems = 4;
// A fading part's picture is let go this many frames after it was last shown.
constexpr uint64_t kFadeKeptFrames = 120;

}  // namespace

SceneRenderer::SceneRenderer(DrawDevice& device, SpriteAtlas& atlas, FontCache& fonts, float canvasWidth,
                             float canvasHeight)
    : device_(device),
      atlas_(atlas),
      fonts_(fonts),
      halfWidth_(canvasWidth / 2),
      halfHeight_(canvasHeight / 2),
      layers_(device.MakeLayers()) {
    // Quads are moved to whole pixels only for a device that draws in memory; see SnapLastQuad.
    snapQuads_ = device_.DrawsInMemory();
    // Looked up once and kept by address: the atlas must outlive the renderer and keep these two
    // entries where they are.
    glow_ = &atlas_.Get(SpriteNames::Glow);
    panel_ = &atlas_.Get(SpriteNames::Panel);
    // These vectors are cleared, not freed, between uses, so room gained in one frame serves the
    // next.
    items_.reserve(1024);
    tableItems_.reserve(256);
    vertices_.reserve(512);
    indices_.reserve(768);
}

// ---- collecting ----

Affine SceneRenderer::WorldTransformOf(const SceneObject* object) {
    // The climb ends above the root with a default Affine, and each ancestor's local transform is
    // laid on it on the way back down.
    if (!object) return {};
    const Affine parent = WorldTransformOf(object->parent());
    return parent.Then(object->localPosition, Quat::FromEuler(object->localEulerAngles), object->localScale);
}

namespace {

// A full-canvas dim or catcher is a window's backdrop: it fades with the window but keeps its size.
bool CoversCanvas(const Widget& w, float canvasWidth, float canvasHeight) {
    // Both sides must reach the canvas, so a bar across the full width alone does not count. The
    // sizes are the widget's own, without the scale of the objects above it.
    return w.width >= canvasWidth && w.height >= canvasHeight;
}

bool IsBackdrop(const SceneObject& object, float canvasWidth, float canvasHeight) {
    // A button whose Answers() is false and which is as large as the canvas counts too, even on an
    // object with no widget.
    if (const Button* b = object.GetComponent<Button>(); b && !b->Answers()) {
        const Vec2 size = b->Size();
        if (size.x >= canvasWidth && size.y >= canvasHeight) return true;
    }
    const Widget* w = object.GetComponent<Widget>();
    return w && CoversCanvas(*w, canvasWidth, canvasHeight);
}

}  // namespace

// Changes `position` and `scale` as well as returning the look, so it has to run before the
// object's transform is built from them.
SceneRenderer::Look SceneRenderer::ButtonLook(const Button& b, Vec3& position, Vec3& scale) const {
    Look look;
    if (!b.Answers()) return look;
    // Held: a little smaller and darker; the spring's overshoot makes it pop back.
    const float p = b.pressLook;
    // When the spring overshoots, p is negative: the scale passes to the other side of 1, while
    // the max keeps the shade from rising above 1.
    if (p != 0) {
        scale = scale * (1 - kPressShrink * p);
        look.shade = 1 - kPressDarken * std::max(0.0f, p);
    }
    if (b.refusing > 0 && !calm_) {
        // A refused tap: a small shake that dies away (the greying and the dull tick say it when calm).
        const float left = b.refusing / World::kRefuseSeconds;
        // As `left` falls from 1 to 0 this makes three full swings of shrinking width, starting
        // and ending at no offset. A quarter of the way through, left is 0.75 and the offset is
        // sin(1.5 pi) * 7 * 0.75 = -5.25.
        position.x += std::sin((1 - left) * 6 * kPi) * 7 * left;
    }
    if (!b.isEnabled) {
        look.grey = kDisabledGrey;
        // Multiplied, not set, so a button that is disabled while still springing back keeps its
        // darkening too.
        look.shade *= kDisabledShade;
    }
    return look;
}

// Adds an item for each drawable component of the object, then walks its children, handing down
// transform, alpha and look. `skip` is the table's root, which the cameras draw instead. The
// walk's order is kept in order_, which decides between items of equal depth in SortItems.
void SceneRenderer::CollectCanvas(const SceneObject& object, const Affine& parent, float parentAlpha,
                                  const SceneObject* skip, Look parentLook) {
    if (&object == skip || object.IsDestroyed()) return;
    const auto* feel = static_cast<const WindowFeel*>(First(object, Role::Feel));
    // A window already switched off is still walked while its closing runs; any other inactive
    // object ends the walk for its whole subtree.
    if (!object.activeSelf() && !(feel && feel->Closing())) return;
    // Copies: a press or a shake moves what is drawn, children included, but never the object
    // itself.
    Vec3 position = object.localPosition, scale = object.localScale;
    Look look = parentLook;
    if (const auto* b = static_cast<const Button*>(First(object, Role::Button)))
        look = look.Then(ButtonLook(*b, position, scale));
    float alpha = parentAlpha * object.alpha;
    // Parts do not nest: inside one, a further see-through object just multiplies its alpha into
    // its items. An object with a WindowFeel starts none. StartsFadingPart stands last because it
    // also records history, which should happen only for objects that could start a part.
    const bool startsFade = collectingFade_ < 0 && !feel && alpha > 0 && StartsFadingPart(object);
    if (startsFade) {
        // Its items are painted into its picture at their alpha within the part; the part's own goes on the picture.
        collectingFade_ = static_cast<int>(fading_.size());
        fading_.push_back({&object, alpha});
        alpha = 1;
    }
    const int fade = collectingFade_;
    // Two transforms for a window: m carries the opening scale and `plain` does not. Backdrops
    // among the window's own widgets and its direct children take `plain`, so a dim goes on
    // covering the canvas while the window grows.
    const Affine plain = parent.Then(position, Quat::FromEuler(object.localEulerAngles), scale);
    Affine m = plain;
    if (feel) {
        const float t = feel->Openness();
        alpha *= WindowFeel::AlphaAt(t);
        m = parent.Then(position, Quat::FromEuler(object.localEulerAngles), scale * WindowFeel::ScaleAt(t));
    }
    // Particles and lines take the depth of the first enabled widget listed before them on the
    // same object. Listed ahead of it, they find none yet and go on top.
    const Widget* ownWidget = nullptr;
    for (const auto& c : object.components()) {
        if (!c->enabled()) continue;
        const Role role = roles_.Of(*c);
        if (ComponentRoles::IsWidget(role)) {
            const auto* w = static_cast<const Widget*>(c.get());
            if (!ownWidget) ownWidget = w;
            const bool backdrop = feel && CoversCanvas(*w, 2 * halfWidth_, 2 * halfHeight_);
            items_.push_back(
                {w->depth, order_++, 0, Kind::Widget, w, backdrop ? plain : m, alpha, {}, -1, {}, look, fade});
        } else if (role == Role::Particles) {
            const auto* p = static_cast<const ParticleSystem*>(c.get());
            items_.push_back({ownWidget ? ownWidget->depth : kOnTop,
                              order_++,
                              0,
                              Kind::Particles,
                              p,
                              m,
                              alpha,
                              {},
                              -1,
                              {},
                              look,
                              fade});
        } else if (role == Role::Line) {
            const auto* g = static_cast<const GlowLine*>(c.get());
            items_.push_back(
                {ownWidget ? ownWidget->depth : kOnTop, order_++, 0, Kind::Line, g, m, alpha, {}, -1, {}, look, fade});
        }
    }
    for (const auto& child : object.children()) {
        // Asked only of a window's direct children; deeper down, whatever transform was handed on
        // is kept.
        const bool backdrop = feel && IsBackdrop(*child, 2 * halfWidth_, 2 * halfHeight_);
        CollectCanvas(*child, backdrop ? plain : m, alpha, skip, look);
    }
    // Cleared only by the object that set it, after its children, so the whole subtree belongs to
    // one part.
    if (startsFade) collectingFade_ = -1;
}

// Gathers disabled cameras too, as only inactive objects and destroyed components are left out;
// Render checks enabled() before it makes an item of one.
void SceneRenderer::FindCameras(const SceneObject& object) {
    if (!object.activeInHierarchy()) return;
    for (const auto& c : object.components())
        if (!c->IsDestroyed() && roles_.Of(*c) == Role::Camera) cameras_.push_back(static_cast<TableCamera*>(c.get()));
    for (const auto& child : object.children()) FindCameras(*child);
}

// The first component of that role, disabled ones included, or null. Callers that need an enabled
// one check for themselves.
const Component* SceneRenderer::First(const SceneObject& object, ComponentRoles::Role role) {
    for (const auto& c : object.components())
        if (!c->IsDestroyed() && roles_.Of(*c) == role) return c.get();
    return nullptr;
}

bool SceneRenderer::StartsFadingPart(const SceneObject& object) {
    // Only what is see-through is followed: most objects never are.
    if (plain_ || object.alpha >= 1) return false;
    // The first sighting only records the alpha, so an object that appears half clear and stays so
    // is never a fading part. One back at full alpha no longer gets here, and its entry ages until
    // Forget drops it.
    auto [it, inserted] = fadeHistory_.try_emplace(&object);
    FadeHistory& h = it->second;
    if (inserted)
        h.alpha = object.alpha;
    else if (h.alpha != object.alpha) {
        h.alpha = object.alpha;
        h.changed = frame_;
    }
    h.seen = frame_;
    // A `changed` of 0 means no change has been seen. An alpha last changed in frame 100 counts as
    // fading through frame 129 and no longer in frame 130.
    return h.changed != 0 && frame_ - h.changed < kFadingFrames;
}

// Decides which items of fading parts are drawn together as pictures. It needs the items sorted,
// and they must stay as they are until Render has drawn them: the parts, runs_ and runOf_ all hold
// places in items_. A runOf_ of -1 means the item is drawn by itself.
void SceneRenderer::FindFadingRuns(World& world, SceneObject* tableRoot, const SceneObject* canvasRoot) {
    runs_.clear();
    runOf_.assign(items_.size(), -1);
    if (fading_.empty()) return;
    for (size_t i = 0; i < items_.size(); ++i) {
        if (items_[i].fade < 0) continue;
        FadingPart& part = fading_[static_cast<size_t>(items_[i].fade)];
        // A part stays `together` while its items follow one another without a gap: places 3, 4, 5
        // do, but 3, 4, 7 do not. Only in the second case can something else be drawn between
        // them.
        if (part.items == 0)
            part.first = i;
        else if (part.last + 1 != i)
            part.together = false;
        part.last = i;
        ++part.items;
    }
    size_t from = items_.size(), to = 0;
    for (const FadingPart& part : fading_)
        if (part.items >= kFadingItems && !part.together)
            from = std::min(from, part.first), to = std::max(to, part.last);
    if (from <= to) {
        // Items of other parts are drawn amid a fading one (siblings of the same depth, a frame of
        // its parent's): each drawn on trial for the pixels it touches.
        const Stats before = stats_;
        trialList_.Clear();
        trialBounds_.assign(items_.size(), PixelRect{0, 0, 0, 0});
        target_ = &trialList_;
        for (size_t i = from; i <= to; ++i) {
            if (items_[i].kind == Kind::Camera) {
                trialBounds_[i] = canvasPixels_;  // the table is not drawn twice: taken to cover everything
                continue;
            }
            // Drawn at the alpha the item will have on the screen, so one too faint to be drawn
            // touches no pixels and splits no run.
            const size_t mark = trialList_.Mark();
            if (items_[i].fade >= 0)
                DrawFadedItem(items_[i], world, tableRoot, canvasRoot);
            else
                DrawCanvasItem(items_[i], world, tableRoot, canvasRoot);
            trialBounds_[i] = trialList_.BoundsSince(mark);
        }
        target_ = &list_;
        // The trial's drawing is not the frame's; left in, these items would be counted twice.
        stats_ = before;
    }
    for (size_t p = 0; p < fading_.size(); ++p)
        if (fading_[p].items >= kFadingItems) SplitIntoRuns(static_cast<int>(p));
}

// Cuts a part into runs, each of which can be laid down whole at the place of its first item. That
// draws the later items early, which is right only if nothing drawn in between touches them. Take
// A1, X, A2, A3, where X is another's item and overlaps A2: A1 becomes one run, A2 and A3 the
// next, so X still lies over A1 and under A2.
void SceneRenderer::SplitIntoRuns(int self) {
    const FadingPart& part = fading_[static_cast<size_t>(self)];
    const size_t firstRun = runs_.size();
    PixelRect amid{0, 0, 0, 0};  // what other items drawn since the run began touch
    for (size_t i = part.first; i <= part.last; ++i) {
        if (items_[i].fade != self) {
            // One rectangle round everything amid, so a run may be split where nothing really
            // overlaps, but an overlap within the bounds is not missed.
            amid = Union(amid, trialBounds_[i]);
            continue;
        }
        PixelRect overlap;
        // An item drawn amid the run that this one must go over: this one starts a run of its own.
        if (runs_.size() == firstRun || (!part.together && Intersect(amid, trialBounds_[i], overlap))) {
            // The second number counts the runs within this part. It goes into the key of the
            // run's picture, so the same run finds its picture again in the next frame.
            runs_.push_back({self, static_cast<int>(runs_.size() - firstRun), i, i, 0});
            amid = {0, 0, 0, 0};
        }
        runs_.back().last = i;
        ++runs_.back().items;
        runOf_[i] = static_cast<int>(runs_.size() - 1);
    }
    // A short run costs no more drawn item by item.
    for (size_t r = firstRun; r < runs_.size(); ++r)
        if (runs_[r].items < kFadingItems)
            for (size_t i = runs_[r].first; i <= runs_[r].last; ++i)
                if (runOf_[i] == static_cast<int>(r)) runOf_[i] = -1;
}

void SceneRenderer::DrawFadedItem(const Item& item, World& world, SceneObject* tableRoot,
                                  const SceneObject* canvasRoot) {
    // The collected alpha leaves out the part's own, which is put back here: an item at 0.5 in a
    // part at 0.4 is drawn at 0.2.
    Item alone = item;
    alone.alpha *= fading_[static_cast<size_t>(item.fade)].alpha;
    DrawCanvasItem(alone, world, tableRoot, canvasRoot);
}

// Records the run's items in a side list, lets a TurningLayer keep them as a picture, and lays
// that on as one quad. While only the part's alpha changes, the recorded items stay the same from
// frame to frame, because that alpha is not in them.
void SceneRenderer::DrawFadingRun(int r, World& world, SceneObject* tableRoot, const SceneObject* canvasRoot) {
    const FadingRun& run = runs_[static_cast<size_t>(r)];
    const FadingPart& part = fading_[static_cast<size_t>(run.part)];
    const Stats before = stats_;
    fadeList_.Clear();
    target_ = &fadeList_;
    // Other items may lie between the first and the last of the run; they are passed over here and
    // Render draws them in their own turn.
    for (size_t i = run.first; i <= run.last; ++i)
        if (runOf_[i] == r) DrawCanvasItem(items_[i], world, tableRoot, canvasRoot);
    target_ = &list_;
    const uint64_t key = ItemKey(part.root, static_cast<uint32_t>(Kind::Faded), static_cast<uint32_t>(run.index));
    auto& layer = fadeLayers_[key];
    // Kept in the map across frames, so that the picture outlives this one; Forget lets it go.
    if (!layer) layer = std::make_unique<TurningLayer>(device_, &pictureWorkers_);
    if (fadeList_.Items().empty() || !layer->Paint(fadeList_, {0, 0}, frame_)) {
        // Changing as it fades (or nothing to keep it in): drawn item by item, each at the part's alpha too.
        stats_ = before;
        for (size_t i = run.first; i <= run.last; ++i)
            if (runOf_[i] == r) DrawFadedItem(items_[i], world, tableRoot, canvasRoot);
        return;
    }
    ++stats_.faded;
    // The picture on whole pixels, one texel a pixel: laid on as painted, at the part's alpha.
    const RectF& place = layer->Place();
    // The part's alpha goes into the alpha byte alone. The vertices stay white, so the picture
    // keeps the colours its items were painted in.
    const auto a = static_cast<uint8_t>(std::lround(std::clamp(part.alpha, 0.0f, 1.0f) * 255.0f));
    const Rgba8 colour{255, 255, 255, a};
    const float x0 = place.x, y0 = place.y, x1 = place.x + place.w, y1 = place.y + place.h;
    vertices_.clear();
    indices_.clear();
    vertices_.insert(vertices_.end(), {Vertex{{x0, y0}, colour, {0, 0}}, Vertex{{x1, y0}, colour, {1, 0}},
                                       Vertex{{x1, y1}, colour, {1, 1}}, Vertex{{x0, y1}, colour, {0, 1}}});
    indices_.insert(indices_.end(), {0, 1, 2, 0, 2, 3});
    list_.BeginItem(key);
    const PixelRect viewClip = clip_;
    clip_ = canvasPixels_;
    // The version is mixed into the id, so a picture painted anew gets another id even when its
    // texture stays at the same address.
    Flush(layer->Picture(), TextureId(layer->Picture()) ^ (layer->Version() << 40));
    clip_ = viewClip;
}

// True for an enabled kinematic body with children whose yaw has changed within the last
// kTurningFrames. As with fading, the first sighting only records, and a part that stops goes back
// to being drawn piece by piece once that many frames have passed.
bool SceneRenderer::StartsTurningPart(const SceneObject& object, const Affine& parent) {
    if (object.children().empty()) return false;
    const RigidBody* body = object.GetComponent<RigidBody>();
    if (!body || !body->enabled() || !body->isKinematic) return false;
    // Its turn about the parent's upright must be a turn on the screen.
    const Vec3 up = parent.ay;
    if (std::fabs(up.x) > 1e-4f * Len(up) || std::fabs(up.z) > 1e-4f * Len(up)) return false;
    auto [it, inserted] = turnHistory_.try_emplace(&object);
    TurnHistory& h = it->second;
    // Only the yaw is followed, because only the yaw is left out of the picture. Pitch and roll
    // stay in the unturned transform, so a change there changes what is painted.
    const float yaw = object.localEulerAngles.y;
    if (inserted)
        h.yaw = yaw;
    else if (h.yaw != yaw) {
        h.yaw = yaw;
        h.changed = frame_;
    }
    h.seen = frame_;
    return h.changed != 0 && frame_ - h.changed < kTurningFrames;
}

// Collects the table's items as CollectCanvas does the canvas's, but to be sorted by height. Each
// item carries two transforms: the one it has now, and one without the yaw of the turning part it
// belongs to. `part` is -1 outside such parts, where the two are the same.
void SceneRenderer::CollectTable(const SceneObject& object, const Affine& parent, float parentAlpha,
                                 Vec3 parentWidgetScale, bool parentHasWidget, const SceneObject* skip, int part,
                                 const Affine& unturnedParent) {
    if (&object == skip || !object.activeSelf() || object.IsDestroyed()) return;
    const Quat rotation = Quat::FromEuler(object.localEulerAngles);
    const Affine m = parent.Then(object.localPosition, rotation, object.localScale);
    // Below a turning part both chains take the object's full rotation; only the part's own yaw
    // differs. Something that turns by itself inside the part therefore shows in its picture, and
    // parts do not nest.
    Affine unturned = part >= 0 ? unturnedParent.Then(object.localPosition, rotation, object.localScale) : m;
    if (part < 0 && !plain_ && StartsTurningPart(object, parent)) {
        // The yaw comes last in the rotation: without it, the same part unturned.
        const Vec3 e = object.localEulerAngles;
        unturned = parent.Then(object.localPosition, Quat::FromEuler({e.x, 0, e.z}), object.localScale);
        part = static_cast<int>(turning_.size());
        turning_.push_back({&object, m, unturned});
    }
    const float alpha = parentAlpha * object.alpha;
    const float height = m.origin.y;
    // Widgets on table objects keep canvas sizes: only the scales of widget objects above them count.
    const Vec3 widgetScale = parentHasWidget ? parentWidgetScale.Scaled(object.localScale) : object.localScale;
    // Told to the children: a widget scale is carried on only from an object that has a widget
    // itself. Below any other object it starts afresh from the child's own scale.
    bool hasWidget = false;
    const auto* body = static_cast<const RigidBody*>(First(object, Role::Body));
    const MeshRenderer* mesh = nullptr;
    for (const auto& c : object.components()) {
        if (!c->enabled()) continue;
        const Role role = roles_.Of(*c);
        if (ComponentRoles::IsWidget(role)) {
            hasWidget = true;
            // A number stays readable when a ball comes to rest on its panel: text goes over the balls.
            const float drawHeight = role == Role::Label ? height + kTextAboveBalls : height;
            tableItems_.push_back(
                {0, order_++, drawHeight, Kind::Widget, c.get(), m, alpha, widgetScale, part, unturned});
        } else if (role == Role::Mesh) {
            // Only remembered here: whether the object shows a ball or its mesh depends on the
            // body as well, and is settled after the loop.
            if (!mesh) mesh = static_cast<const MeshRenderer*>(c.get());
        } else if (role == Role::Particles) {
            tableItems_.push_back(
                {0, order_++, height, Kind::Particles, c.get(), m, alpha, widgetScale, part, unturned});
        } else if (role == Role::Line) {
            tableItems_.push_back({0, order_++, height, Kind::Line, c.get(), m, alpha, widgetScale, part, unturned});
        }
    }
    // A body that is round (or has no mesh) is a ball; other bodies show their mesh.
    if (body && body->enabled() && (!mesh || mesh->shape == MeshShape::Sphere))
        tableItems_.push_back({0, order_++, height, Kind::Ball, body, m, alpha, widgetScale, part, unturned});
    else if (mesh && mesh->shown)
        tableItems_.push_back({0, order_++, height, Kind::Mesh, mesh, m, alpha, widgetScale, part, unturned});
    for (const auto& child : object.children())
        CollectTable(*child, m, alpha, widgetScale, hasWidget, skip, part, unturned);
}

// ---- the frame ----

void SceneRenderer::Render(World& world, SceneObject* canvasRoot, SceneObject* tableRoot) {
    stats_ = {};
    // Raised before anything is collected: histories and pictures are stamped with this number and
    // their ages are counted from it.
    ++frame_;
    calm_ = world.CalmMotion();
    // The canvas takes the screen's shape (a resize, a phone turned).
    halfWidth_ = world.GetScreen().size.x / 2;
    halfHeight_ = world.GetScreen().size.y / 2;
    // Everything is recorded and drawn in output pixels.
    PlaceCanvas(device_.BeginFrame());
    list_.Clear();
    clip_ = canvasPixels_;
    // Recorded first, so it lies under all that follows.
    DrawBackground();

    items_.clear();
    fading_.clear();
    collectingFade_ = -1;
    // 0 is left to the cameras.
    order_ = 1;
    if (canvasRoot && canvasRoot->activeInHierarchy())
        CollectCanvas(*canvasRoot, WorldTransformOf(canvasRoot->parent()), 1.0f, tableRoot, {});
    // Table cameras may sit anywhere in the scene; order 0 puts the table under widgets of its depth.
    cameras_.clear();
    // Only an active camera draws: inactive parts of the scene are not searched.
    FindCameras(world.Root());
    for (TableCamera* cam : cameras_)
        if (cam->enabled() && cam->gameObject().activeInHierarchy())
            items_.push_back({cam->depth, 0, 0, Kind::Camera, cam, {}, 1, {}, -1, {}});
    SortItems(items_, false);
    // Starts again each frame, so the first table drawn gets the same keys as the first one in the
    // frame before.
    cameraPass_ = 0;
    // Comes after the sort, because runs are made of places in the sorted items, and before any
    // item is drawn, because its trial drawings use target_ and the counts.
    FindFadingRuns(world, tableRoot, canvasRoot);
    for (size_t i = 0; i < items_.size(); ++i) {
        const Item& item = items_[i];
        if (item.fade < 0) {
            DrawCanvasItem(item, world, tableRoot, canvasRoot);
            continue;
        }
        // A run is drawn when its first item comes up. Its later items match neither branch: they
        // were drawn with the first, in the picture or one by one.
        const int run = runOf_[i];
        if (run < 0)
            DrawFadedItem(item, world, tableRoot, canvasRoot);
        else if (i == runs_[static_cast<size_t>(run)].first)
            DrawFadingRun(run, world, tableRoot, canvasRoot);
    }

    // The layers are given the list first; with plain_ set, or when they cannot show it, the
    // device draws all of it.
    if (plain_ || !layers_.Show(list_, outputWidth_, outputHeight_)) device_.DrawAll(list_);
    stats_.calls = device_.CallsSent();
    device_.EndFrame();
    fonts_.EndFrame();
    if (frame_ % 256 == 0) Forget();
}

// Sorts by height for the table or by depth for the canvas, and by tree order among equals. Both
// go into one 64-bit key, the first in the upper half, so a single comparison settles nearly all
// pairs.
void SceneRenderer::SortItems(std::vector<Item>& items, bool byHeight) {
    // Items are large: their order is found on small keys, then each is moved once.
    auto sortable = [](float f) {
        // Makes unsigned numbers that sort as the floats do: a positive one gets its top bit set,
        // a negative one has all its bits inverted, so larger magnitudes come lower. 1.0
        // (0x3F800000) becomes 0xBF800000 and -1.0 (0xBF800000) becomes 0x407FFFFF.
        uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        return bits & 0x80000000u ? ~bits : bits | 0x80000000u;
    };
    sortKeys_.clear();
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& item = items[i];
        // Flipping the top bit does the same for signed depths: -1 becomes 0x7FFFFFFF and 0
        // becomes 0x80000000, so negative depths come first.
        const uint32_t major = byHeight ? sortable(item.height) : static_cast<uint32_t>(item.depth) ^ 0x80000000u;
        sortKeys_.push_back({(static_cast<uint64_t>(major) << 32) | item.order, static_cast<uint32_t>(i)});
    }
    // std::sort does not keep equal elements in order, and cameras all have order 0. The index
    // decides between two of the same depth, so they do not change places from frame to frame.
    std::sort(sortKeys_.begin(), sortKeys_.end(),
              [](const SortKey& a, const SortKey& b) { return a.key != b.key ? a.key < b.key : a.index < b.index; });
    sortedItems_.clear();
    for (const SortKey& k : sortKeys_) sortedItems_.push_back(items[k.index]);
    // Swapped rather than copied: both vectors keep their room for the next sort.
    items.swap(sortedItems_);
}

// Runs every 256th frame, so an entry lives a little longer than its limit: one with a limit of
// 256 goes between 257 and 512 frames after it was last seen, a fading part's picture between 121
// and 376.
void SceneRenderer::Forget() {
    // Parts not seen for a while are gone (a scene torn down): their pictures only hold memory.
    for (auto it = turnHistory_.begin(); it != turnHistory_.end();)
        it = frame_ - it->second.seen > 256 ? turnHistory_.erase(it) : std::next(it);
    for (auto it = turningLayers_.begin(); it != turningLayers_.end();)
        it = frame_ - it->second->LastFrame() > 256 ? turningLayers_.erase(it) : std::next(it);
    for (auto it = fadeHistory_.begin(); it != fadeHistory_.end();)
        it = frame_ - it->second.seen > 256 ? fadeHistory_.erase(it) : std::next(it);
    for (auto it = fadeLayers_.begin(); it != fadeLayers_.end();)
        it = frame_ - it->second->LastFrame() > kFadeKeptFrames ? fadeLayers_.erase(it) : std::next(it);
}

PointF SceneRenderer::ToPixels(Vec2 canvas) const {
    const Vec2 l = CanvasToLogical(canvas);
    return {canvasOrigin_.x + l.x * pixelScale_, canvasOrigin_.y + l.y * pixelScale_};
}

// Finds how many output pixels a logical unit takes and which output pixels the canvas covers. It
// must run before anything is recorded, as all geometry and clipping is in these pixels. A device
// that gives a logical size gets the canvas centred; otherwise the canvas starts at the output's
// upper left corner, at the device's scale.
void SceneRenderer::PlaceCanvas(const DrawDevice::Output& output) {
    outputWidth_ = output.width;
    outputHeight_ = output.height;
    const int logicalWidth = output.logicalWidth, logicalHeight = output.logicalHeight;
    const float scaleX = output.scaleX, scaleY = output.scaleY;
    const float canvasW = 2 * halfWidth_, canvasH = 2 * halfHeight_;
    if (logicalWidth > 0 && logicalHeight > 0) {
        // Letterboxed as the logical size does it: the whole canvas, centred, as large as fits.
        const float sx = static_cast<float>(outputWidth_) / static_cast<float>(logicalWidth);
        const float sy = static_cast<float>(outputHeight_) / static_cast<float>(logicalHeight);
        // An output of 1000 by 600 for a logical 400 by 300 gives sx = 2.5 and sy = 2. The scale
        // is 2 and the canvas takes 800 by 600 pixels from (100, 0). The lower bound keeps the
        // scale above zero for an output without size.
        pixelScale_ = std::max(0.01f, std::min(sx, sy));
        // The side that sets the scale takes the output's own size: multiplied back and floored,
        // it could come out a pixel short.
        const int w =
            sx <= sy ? outputWidth_ : static_cast<int>(std::floor(static_cast<float>(logicalWidth) * pixelScale_));
        const int h =
            sx <= sy ? static_cast<int>(std::floor(static_cast<float>(logicalHeight) * pixelScale_)) : outputHeight_;
        canvasPixels_ = {(outputWidth_ - w) / 2, (outputHeight_ - h) / 2, w, h};
    } else {
        pixelScale_ = std::max(0.01f, std::min(scaleX, scaleY));
        // Rounded up so that a last, partly covered pixel still belongs to the canvas, then cut to
        // the output.
        const PixelRect canvas{0, 0, static_cast<int>(std::ceil(canvasW * pixelScale_)),
                               static_cast<int>(std::ceil(canvasH * pixelScale_))};
        const PixelRect whole{0, 0, outputWidth_, outputHeight_};
        if (!Intersect(canvas, whole, canvasPixels_)) canvasPixels_ = {0, 0, 0, 0};
    }
    canvasOrigin_ = {static_cast<float>(canvasPixels_.x), static_cast<float>(canvasPixels_.y)};
}

void SceneRenderer::BeginItem(const Item& item) {
    target_->BeginItem(ItemKey(item.component, static_cast<uint32_t>(item.kind), cameraPass_));
}

void SceneRenderer::DrawBackground() {
    const Rgba8 top{38, 30, 74, 255}, bottom{12, 14, 34, 255};
    const Vec2 corners[4] = {
        {-halfWidth_, halfHeight_}, {halfWidth_, halfHeight_}, {halfWidth_, -halfHeight_}, {-halfWidth_, -halfHeight_}};
    const Rgba8 colours[4] = {top, top, bottom, bottom};
    // No component stands behind the background, so its key is made from the renderer's own
    // address.
    list_.BeginItem(ItemKey(this, 0, 0));
    // The corners run clockwise from the upper left, two in the top colour and two in the bottom
    // one; the shading between comes from blending the vertex colours.
    for (int i = 0; i < 4; ++i) AddVertex(corners[i], 0, 0, colours[i]);
    indices_.insert(indices_.end(), {0, 1, 2, 0, 2, 3});
    Flush(nullptr);
}

void SceneRenderer::DrawCanvasItem(const Item& item, World&, SceneObject* tableRoot, const SceneObject* canvasRoot) {
    const Affine& m = item.transform;
    // A camera draws no item of its own: DrawTable begins one for each thing on the table.
    if (item.kind != Kind::Camera) BeginItem(item);
    switch (item.kind) {
        case Kind::Widget: {
            // The canvas is flat, so z is dropped. The two axes are not of unit length: they carry
            // rotation and scale, and sizes are multiplied by them later.
            const Frame f{{m.origin.x, m.origin.y}, {m.ax.x, m.ax.y}, {m.ay.x, m.ay.y}};
            DrawWidget(*static_cast<const Widget*>(item.component), f, item.alpha, item.look);
            break;
        }
        case Kind::Particles: {
            // Only the length of the x axis is used: a burst grows with its object but does not
            // turn with it.
            const float scale = Len(Vec2{m.ax.x, m.ax.y});
            DrawParticles(*static_cast<const ParticleSystem*>(item.component), {m.origin.x, m.origin.y}, scale,
                          item.alpha);
            break;
        }
        case Kind::Line: {
            const auto& g = *static_cast<const GlowLine*>(item.component);
            const Vec3 a = m.Apply(g.from), b = m.Apply(g.to);
            DrawGlow({a.x, a.y}, {b.x, b.y}, g.LineWidth * Len(m.ax),
                     Color{g.color.r, g.color.g, g.color.b, g.color.a * item.alpha}, g.LightSaberFactor);
            break;
        }
        case Kind::Camera:
            DrawTable(*static_cast<const TableCamera*>(item.component), tableRoot, canvasRoot);
            break;
        default:
            break;
    }
}

// ---- the table ----

void SceneRenderer::DrawTable(const TableCamera& camera, SceneObject* tableRoot, const SceneObject* canvasRoot) {
    ++stats_.cameras;
    if (!tableRoot || !tableRoot->activeInHierarchy()) return;
    // Canvas y grows upwards, so the upper edge is the centre plus half the height.
    const Vec2 topLeft =
        CanvasToLogical({camera.canvasCenter.x - camera.viewSize.x / 2, camera.canvasCenter.y + camera.viewSize.y / 2});
    // Whole logical pixels, scaled down to whole output pixels as a renderer's clip rectangle is.
    const float left = std::floor(topLeft.x), top = std::floor(topLeft.y);
    // Place and size are floored each on their own. With a scale of 1.5 and no offset, a left edge
    // at 11 gives pixel 16, and a width of 100.2 is first raised to 101 and then gives 151 pixels.
    const PixelRect view{static_cast<int>(std::floor(canvasOrigin_.x + left * pixelScale_)),
                         static_cast<int>(std::floor(canvasOrigin_.y + top * pixelScale_)),
                         static_cast<int>(std::floor(std::ceil(camera.viewSize.x) * pixelScale_)),
                         static_cast<int>(std::floor(std::ceil(camera.viewSize.y) * pixelScale_))};
    if (!Intersect(view, canvasPixels_, clip_)) clip_ = {0, 0, 0, 0};
    // Raised for each table, so a component seen by two cameras has its own key in each view.
    ++cameraPass_;

    tableItems_.clear();
    turning_.clear();
    const Affine origin = WorldTransformOf(tableRoot->parent());
    CollectTable(*tableRoot, origin, 1.0f, Vec3::One(), false, canvasRoot, -1, origin);
    // Lower things first; at equal height, tree order (a panel before the number on it).
    SortItems(tableItems_, true);
    // After the sort, because a picture's pieces are recorded in the order of tableItems_, and
    // before the loop, which needs to know which parts got a picture.
    PaintTurningParts(camera);
    for (const Item& item : tableItems_) {
        // Only the pieces that are in the picture give way to it. Labels, balls and particles of
        // the same part are still drawn one by one, where the turn has brought them.
        if (item.part >= 0 && InPicture(item) && turning_[static_cast<size_t>(item.part)].painted) {
            // The part's picture goes where its lowest piece would.
            TurningPart& part = turning_[static_cast<size_t>(item.part)];
            if (part.shown) continue;
            part.shown = true;
            ++stats_.turned;
            const TurningLayer& layer = *part.layer;
            const RectF& place = layer.Place();
            // The pivot is handed over measured from the picture's own corner: a pivot at pixel
            // 500 in a picture that begins at 320 is passed as 180.
            target_->BeginItem(ItemKey(part.root, static_cast<uint32_t>(Kind::Turned), cameraPass_));
            target_->AddTurned(layer.Picture(), TextureId(layer.Picture()) ^ (layer.Version() << 40), clip_, place,
                               part.degrees, {part.pivot.x - place.x, part.pivot.y - place.y}, layer.Reach(),
                               layer.Extent());
            continue;
        }
        DrawTableItem(item, camera, item.transform);
    }
    // The widgets above the table are clipped to the whole canvas again.
    clip_ = canvasPixels_;
}

bool SceneRenderer::InPicture(const Item& item) {
    // What is drawn upright (numbers, balls, sparks) stays out: it must not turn with the picture.
    if (item.kind == Kind::Line) return true;
    // A sphere mesh is drawn upright as well, so it stays out along with the balls.
    return item.kind == Kind::Mesh && static_cast<const MeshRenderer*>(item.component)->shape != MeshShape::Sphere;
}

// Paints each part as it would look without its yaw, lets its layer keep that as a picture, and
// works out the angle to lay it on at. While a part only turns, the unturned pieces are recorded
// the same each frame and just the angle changes.
void SceneRenderer::PaintTurningParts(const TableCamera& camera) {
    const float u = camera.unitsPerWorld;
    // The view is straight down: world x runs across the canvas and world z up it. Height drops
    // out of the place and serves only to order the items.
    auto project = [&](Vec3 w) { return Vec2{camera.canvasCenter.x + w.x * u, camera.canvasCenter.y + w.z * u}; };
    for (size_t i = 0; i < turning_.size(); ++i) {
        TurningPart& part = turning_[i];
        part.pivot = ToPixels(project(part.turned.origin));
        // Nothing further from the pivot than the view's corners can ever turn into view.
        float farthest = 0;
        for (int corner = 0; corner < 4; ++corner) {
            // The low bit of `corner` picks left or right, the next one top or bottom.
            const float x = static_cast<float>(clip_.x + (corner & 1) * clip_.w);
            const float y = static_cast<float>(clip_.y + (corner >> 1) * clip_.h);
            farthest = std::max(farthest, std::hypot(x - part.pivot.x, y - part.pivot.y));
        }
        const int reach = static_cast<int>(std::ceil(farthest)) + 2;
        const PixelRect viewClip = clip_;
        // A square round the pivot that holds whatever the turn can bring into view; clipped to
        // the view itself, the picture would lack pieces that are outside now. For a pivot in the
        // middle of a 600 by 800 view, the corners are 500 away, the reach is 502 and the square
        // is 1004 pixels on a side.
        clip_ = {static_cast<int>(std::floor(part.pivot.x)) - reach, static_cast<int>(std::floor(part.pivot.y)) - reach,
                 2 * reach, 2 * reach};
        const Stats before = stats_;
        partList_.Clear();
        target_ = &partList_;
        for (const Item& item : tableItems_)
            if (item.part == static_cast<int>(i) && InPicture(item)) DrawTableItem(item, camera, item.unturned);
        target_ = &list_;
        clip_ = viewClip;

        auto& layer = turningLayers_[part.root];
        if (!layer) layer = std::make_unique<TurningLayer>(device_, &pictureWorkers_);
        part.layer = layer.get();
        const int paintings = layer->Paintings();
        // An empty list makes no picture. When there is none, DrawTable draws the pieces one by
        // one with their turned transforms.
        part.painted = !partList_.Items().empty() && layer->Paint(partList_, part.pivot, frame_);
        stats_.repainted += layer->Paintings() - paintings;
        // Drawn piece by piece after all, they are counted then.
        if (!part.painted) {
            stats_ = before;
            continue;
        }
        // Clockwise on the screen (y down) from the unturned part to the turned one.
        auto onScreen = [](Vec3 v) { return Vec2{v.x, -v.z}; };
        Vec2 from = onScreen(part.unturned.ax), to = onScreen(part.turned.ax);
        // An x axis that points straight up or down has no direction on the screen; the z axis is
        // compared instead.
        if (Len(from) < 1e-6f) from = onScreen(part.unturned.az), to = onScreen(part.turned.az);
        // Cross and dot product give the angle with its sign, whatever the lengths of the axes.
        // From (1, 0) to (0, 1), that is from right to down on the screen, is +90 degrees.
        part.degrees = std::atan2(from.x * to.y - from.y * to.x, from.x * to.x + from.y * to.y) * 180.0 / kPi;
    }
}

// Takes the transform apart from the item, because the same item is drawn with its turned one on
// the table and with its unturned one into a part's picture.
void SceneRenderer::DrawTableItem(const Item& item, const TableCamera& camera, const Affine& m) {
    const float u = camera.unitsPerWorld;
    auto project = [&](Vec3 w) { return Vec2{camera.canvasCenter.x + w.x * u, camera.canvasCenter.y + w.z * u}; };
    BeginItem(item);
    switch (item.kind) {
        case Kind::Mesh:
            DrawMesh(*static_cast<const MeshRenderer*>(item.component), m, camera, item.alpha);
            break;
        case Kind::Ball: {
            const auto* body = static_cast<const RigidBody*>(item.component);
            DrawBall(body->gameObject(), body, m, camera, item.alpha);
            break;
        }
        case Kind::Widget: {
            // Upright at the projected point, so numbers on a turning disk stay readable.
            const Frame f{project(m.origin), {item.widgetScale.x, 0}, {0, item.widgetScale.y}};
            DrawWidget(*static_cast<const Widget*>(item.component), f, item.alpha, item.look);
            break;
        }
        case Kind::Particles:
            DrawParticles(*static_cast<const ParticleSystem*>(item.component), project(m.origin), item.widgetScale.x,
                          item.alpha);
            break;
        case Kind::Line: {
            const auto& g = *static_cast<const GlowLine*>(item.component);
            DrawGlow(project(m.Apply(g.from)), project(m.Apply(g.to)), g.LineWidth * Len(m.ax) * u,
                     Color{g.color.r, g.color.g, g.color.b, g.color.a * item.alpha}, g.LightSaberFactor);
            break;
        }
        default:
            break;
    }
}

std::string_view SceneRenderer::PanelArt(MaterialMark mark) {
    switch (mark) {
        case MaterialMark::Lit:
            return SpriteArt::kTablePanelLit;
        case MaterialMark::Hit:
            return SpriteArt::kTablePanelHit;
        case MaterialMark::Goal:
            return SpriteArt::kTablePanelGoal;
        case MaterialMark::Dotted:
            return SpriteArt::kTablePanelDotted;
        default:
            return SpriteArt::kTablePanel;
    }
}

// Draws a sphere as an upright round picture, and any other shape as its top face: four projected
// corners, so that turning and scaling show. A mesh without a material is white and, if a panel,
// plain.
void SceneRenderer::DrawMesh(const MeshRenderer& mesh, const Affine& m, const TableCamera& camera, float alpha) {
    const Material* material = mesh.material();
    const Color colour = material ? material->color : Color::White();
    if (!Visible(colour.a * alpha)) return;
    const float u = camera.unitsPerWorld;
    auto project = [&](Vec3 w) { return Vec2{camera.canvasCenter.x + w.x * u, camera.canvasCenter.y + w.z * u}; };
    ++stats_.meshes;
    const Vec3 s = mesh.size;
    if (mesh.shape == MeshShape::Sphere) {
        // Lit from a fixed side whatever its rotation: drawn upright.
        const float r = s.x * 0.5f * std::max(Len(m.ax), Len(m.az)) * u;
        const Frame f{project(m.origin), {1, 0}, {0, 1}};
        DrawSprite(atlas_.Get(SpriteArt::kTableSphere), f, 2 * r, 2 * r,
                   Color{colour.r, colour.g, colour.b, colour.a * alpha}, 1);
        return;
    }
    std::string_view art = SpriteArt::kTableBox;
    if (mesh.shape == MeshShape::Panel) art = PanelArt(material ? material->mark : MaterialMark::Plain);
    if (mesh.shape == MeshShape::Cylinder) art = SpriteArt::kTableDisk;
    if (mesh.shape == MeshShape::Ring) art = SpriteArt::kTableRing;
    const AtlasSprite& sprite = atlas_.Get(art);
    // The top face seen from above: local x across, local z up the screen.
    const float top = s.y * 0.5f;
    const Vec2 p[4] = {project(m.Apply({-s.x / 2, top, s.z / 2})), project(m.Apply({s.x / 2, top, s.z / 2})),
                       project(m.Apply({s.x / 2, top, -s.z / 2})), project(m.Apply({-s.x / 2, top, -s.z / 2}))};
    const float uv[8] = {0, 0, 1, 0, 1, 1, 0, 1};
    // The longer of the face's top and left edges in output pixels; it picks the size of picture
    // to draw from.
    const float px = std::max(Len(p[1] - p[0]), Len(p[3] - p[0])) * pixelScale_;
    if (mesh.shape == MeshShape::Panel && material && material->mark == MaterialMark::Lit) {
        // A lit panel glows onto what is round it.
        const float across = 1.9f * std::max(Len(p[1] - p[0]), Len(p[3] - p[0]));
        const Vec2 centre = (p[0] + p[2]) * 0.5f;
        // Comes before the panel's own quad is added: DrawSprite flushes what has gathered, and
        // the glow has to lie under the panel.
        DrawSprite(*glow_, Frame{centre, {1, 0}, {0, 1}}, across, across,
                   Color{colour.r, colour.g, colour.b, 0.75f * colour.a * alpha}, 1);
    }
    AddCanvasQuad(p, uv, ToBytes(colour, alpha));
    // A sprite without pictures still leaves a face in the mesh's colour.
    if (sprite.levels.empty()) {
        Flush(nullptr);
        return;
    }
    const size_t level = sprite.LevelFor(px);
    Flush(sprite.levels[level].get(), 0, sprite.ReachAt(level));
}

void SceneRenderer::DrawBall(const SceneObject& object, const RigidBody* body, const Affine& m,
                             const TableCamera& camera, float alpha) {
    const MeshRenderer* mesh = object.GetComponent<MeshRenderer>();
    Color colour{0.94f, 0.94f, 0.97f, 1};
    // The body's radius is used even where there is a mesh; the mesh then gives only the colour.
    // Half the mesh's width serves when there is no body.
    float radius = body ? body->radius : 0.5f;
    if (mesh) {
        if (const Material* mat = mesh->material()) colour = mat->color;
        if (!body) radius = mesh->size.x * 0.5f;
    }
    if (!Visible(colour.a * alpha)) return;
    ++stats_.balls;
    const float u = camera.unitsPerWorld;
    // The larger of the two scales, so a ball on a stretched object stays round.
    const float r = radius * std::max(Len(m.ax), Len(m.az)) * u;
    const Vec2 c{camera.canvasCenter.x + m.origin.x * u, camera.canvasCenter.y + m.origin.z * u};
    // A soft shadow below and to the right, away from the light.
    DrawSprite(atlas_.Get(SpriteArt::kTableShadow), Frame{{c.x + 0.3f * r, c.y - 0.4f * r}, {1, 0}, {0, 1}}, 2.5f * r,
               2.5f * r, Color{1, 1, 1, alpha}, 1);
    DrawSprite(atlas_.Get(SpriteArt::kTableSphere), Frame{c, {1, 0}, {0, 1}}, 2 * r, 2 * r,
               Color{colour.r, colour.g, colour.b, colour.a * alpha}, 1);
}

// ---- widgets ----

Color WidgetLook::Apply(Color c) const {
    if (grey > 0) {
        // The weights add up to 1, so a grey stays as it is. Pure red has y = 0.3, and at grey =
        // 0.5 it becomes (0.65, 0.15, 0.15). The shade is applied after that, and alpha is left
        // alone.
        const float y = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
        c = {c.r + (y - c.r) * grey, c.g + (y - c.g) * grey, c.b + (y - c.b) * grey, c.a};
    }
    return {c.r * shade, c.g * shade, c.b * shade, c.a};
}

// Passes the widget on to the drawing for its role. The frame gives its centre and axes in canvas
// units; `alpha` already holds that of the objects above it, and the widget's own is multiplied in
// here.
void SceneRenderer::DrawWidget(const Widget& widget, const Frame& frame, float alpha, Look look) {
    const float a = widget.color.a * alpha;
    if (!Visible(a)) return;
    const Color shown = look.Apply(widget.color);
    const Color tint{shown.r, shown.g, shown.b, a};
    const Role role = roles_.Of(widget);
    // A picture wholly outside the view (a side game scrolled away) draws nothing: it is not looked
    // up either, so one not painted yet waits until it is seen.
    if ((role == Role::Sprite || role == Role::Texture) && !InView(frame, widget.width / 2, widget.height / 2)) return;
    if (role == Role::Sprite) {
        const auto* sprite = static_cast<const Sprite*>(&widget);
        // An empty name shows nothing (an empty egg place, say).
        if (sprite->spriteName.empty() || sprite->fillAmount <= 0) return;
        ++stats_.sprites;
        DrawSprite(atlas_.Get(sprite->spriteName), frame, widget.width, widget.height, tint, sprite->fillAmount);
    } else if (role == Role::Texture) {
        const auto* texture = static_cast<const TextureWidget*>(&widget);
        if (texture->textureName.empty()) return;
        ++stats_.sprites;
        DrawSprite(atlas_.Get(texture->textureName), frame, widget.width, widget.height, tint, 1);
    } else if (role == Role::Label) {
        // Given the plain alpha and the look instead of the tint, because its letters and its
        // outline have colours of their own.
        DrawLabel(static_cast<const Label&>(widget), frame, alpha, look);
    } else if (role == Role::Bar) {
        DrawProgressBar(static_cast<const ProgressBar&>(widget), frame, alpha);
    }
}

float SceneRenderer::PixelsOf(Vec2 axis, float length) const { return Len(axis) * std::fabs(length) * pixelScale_; }

// Draws a picture of w by h centred on the frame's origin. A radial sprite that is partly filled
// becomes a fan of triangles, one with a slice size a grid whose border keeps its width, and any
// other a single quad. A border of 0 or more replaces the sprite's own.
void SceneRenderer::DrawSprite(const AtlasSprite& sprite, const Frame& f, float w, float h, Color colour, float fill,
                               float border) {
    if (sprite.levels.empty() || w == 0 || h == 0) return;
    fill = std::clamp(fill, 0.0f, 1.0f);
    const Rgba8 c = ToBytes(colour, 1);
    const float hw = w / 2, hh = h / 2;

    if (fill < 1 && sprite.fill == SpriteFillStyle::Radial) {
        // Clockwise from twelve o'clock, as far as the fill goes.
        const int steps = std::max(2, static_cast<int>(std::ceil(fill * 48)));
        const Vec2 centre = f.origin;
        AddVertex(centre, 0.5f, 0.5f, c);
        for (int i = 0; i <= steps; ++i) {
            const float a = fill * 2 * kPi * static_cast<float>(i) / static_cast<float>(steps);
            // Sine for x and cosine for y: the angle starts at the top and runs clockwise, as y
            // grows upwards here.
            const float dx = std::sin(a), dy = std::cos(a);
            // Out to the edge of the rectangle.
            const float t = std::min(dx != 0 ? hw / std::fabs(dx) : 1e9f, dy != 0 ? hh / std::fabs(dy) : 1e9f);
            // t is how far the ray goes before it meets the nearer edge. At 45 degrees on a
            // picture of 100 by 60 the top is met first: t is 30 / 0.707, the point is (30, 30),
            // and its texture place is u = 0.8, v = 0.
            const float lx = dx * t, ly = dy * t;
            AddVertex(f.origin + f.ex * lx + f.ey * ly, lx / w + 0.5f, 0.5f - ly / h, c);
            // Vertex 0 is the centre and rim point i is vertex i + 1. The fixed 0 counts on
            // vertices_ being empty at the start, so anything added before a sprite must already
            // have been flushed.
            if (i > 0) indices_.insert(indices_.end(), {0, i, i + 1});
        }
        Flush(sprite.ForSize(std::max(PixelsOf(f.ex, w), PixelsOf(f.ey, h))));
        return;
    }

    // Breakpoints across and down: one span when stretched whole, three for a nine-slice.
    float xs[4], us[4], ys[4], vs[4];
    int n = 2;
    xs[0] = -hw, us[0] = 0, ys[0] = hh, vs[0] = 0;
    if (sprite.slicePx > 0) {
        const float b = border >= 0 ? border : sprite.sliceUnits;
        // No more than half the side, so opposite borders cannot overlap. For a width of 40 and a
        // border of 30, bx is 20 and the middle column runs from 0 to 0; the loop below passes
        // over it.
        const float bx = std::min(b, std::fabs(hw)), by = std::min(b, std::fabs(hh));
        // The border's share of the texture stays the same whatever size is drawn, so only the
        // middle is stretched.
        const float bu = static_cast<float>(sprite.slicePx) / static_cast<float>(sprite.width);
        const float bv = static_cast<float>(sprite.slicePx) / static_cast<float>(sprite.height);
        xs[1] = -hw + bx, us[1] = bu, xs[2] = hw - bx, us[2] = 1 - bu;
        ys[1] = hh - by, vs[1] = bv, ys[2] = -hh + by, vs[2] = 1 - bv;
        n = 4;
    }
    xs[n - 1] = hw, us[n - 1] = 1, ys[n - 1] = -hh, vs[n - 1] = 1;
    // A horizontal fill cuts the columns at the filled width.
    const float xCut = -hw + w * fill;
    for (int j = 0; j + 1 < n; ++j) {
        if (ys[j] == ys[j + 1]) continue;
        for (int i = 0; i + 1 < n; ++i) {
            // Leaves out columns wholly past the cut and those without width; the latter would
            // also divide by zero two lines further on.
            if (xs[i] >= xCut || xs[i] == xs[i + 1]) continue;
            const float x1 = std::min(xs[i + 1], xCut);
            // The texture is cut at the same place as the shape, not squeezed into it. A plain
            // picture 200 wide at fill 0.25 ends at x = -50, and u1 is 0.25.
            const float u1 = us[i] + (us[i + 1] - us[i]) * (x1 - xs[i]) / (xs[i + 1] - xs[i]);
            AddQuad(f, xs[i], ys[j + 1], x1, ys[j], us[i], vs[j + 1], u1, vs[j], c);
        }
    }
    // A grid is drawn from the sprite's first level whatever its size on the screen, and without a
    // reach.
    if (sprite.slicePx > 0) {
        Flush(sprite.levels.front().get());
        return;
    }
    // Shown whole, a round picture reaches only so far from its centre, however it is turned.
    const size_t level = sprite.LevelFor(std::max(PixelsOf(f.ex, w), PixelsOf(f.ey, h)));
    Flush(sprite.levels[level].get(), 0, fill >= 1 ? sprite.ReachAt(level) : 0);
}

// Tests the box round the four turned corners against clip_, which is a camera's view while a
// table is drawn and a wider square while a part's picture is. It may say yes for a slanted shape
// that just misses the view, but not no for one whose corners enclose something inside it.
bool SceneRenderer::InView(const Frame& f, float reachX, float reachY) const {
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (int corner = 0; corner < 4; ++corner) {
        const Vec2 at = f.origin + f.ex * (corner & 1 ? reachX : -reachX) + f.ey * (corner & 2 ? reachY : -reachY);
        const PointF p = ToPixels(at);
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return x1 >= static_cast<float>(clip_.x) && x0 <= static_cast<float>(clip_.x + clip_.w) &&
           y1 >= static_cast<float>(clip_.y) && y0 <= static_cast<float>(clip_.y + clip_.h);
}

void SceneRenderer::DrawLabel(const Label& label, const Frame& f, float alpha, Look look) {
    // translated_ is lent to the translator for its result, so `shown` may point into it and has
    // to be used up before the next label is translated.
    const std::string_view shown = texts_ ? texts_->Translate(label.ShownText(), translated_) : label.ShownText();
    if (shown.empty() || label.fontSize <= 0) return;
    // The letter height in output pixels, measured along the frame's upward axis: the text is
    // asked for at the size it will be seen. Below 2 pixels it is left out.
    const float wanted = PixelsOf(f.ey, static_cast<float>(label.fontSize));
    if (wanted < 2) return;
    // A label wholly outside the view (a side table scrolled away) is not made into a picture at all.
    const float size = static_cast<float>(label.fontSize);
    // The width is not known until the text has been made, so it is guessed high: a full font size
    // for each byte, and one more.
    const float reachX = std::max(label.width / 2, size * static_cast<float>(shown.size())) + size;
    if (!InView(f, reachX, 2 * size)) return;
    const FontCache::Text* text = fonts_.Get(shown, wanted, label.bold, label.outline, label.align, &label);
    if (!text) return;
    ++stats_.texts;
    // Local units per texture pixel.
    const float k = static_cast<float>(label.fontSize) / static_cast<float>(text->pixelSize);
    const float tw = text->width * k, th = text->height * k;
    // Centred unless aligned to one side of the widget's box. Text wider than the box runs over
    // it; nothing here shrinks or cuts it.
    float x0 = -tw / 2;
    if (label.align == TextAlign::Left) x0 = -label.width / 2;
    if (label.align == TextAlign::Right) x0 = label.width / 2 - tw;
    const float y0 = -th / 2;
    const float a = label.color.a * alpha;
    if (text->outline) {
        const int ow = text->outline->width, oh = text->outline->height;
        // The outline's picture is larger than that of the letters, and the excess is shared
        // between both sides: 8 pixels more at k = 0.5 gives 2 units on each.
        const float dx = (ow - text->width) * 0.5f * k, dy = (oh - text->height) * 0.5f * k;
        const Color oc = label.outlineColor;
        // Goes first, to lie under the letters. Its alpha is multiplied by theirs, so both fade
        // together.
        AddQuad(f, x0 - dx, y0 - dy, x0 + tw + dx, y0 + th + dy, 0, 1, 1, 0,
                ToBytes(Color{oc.r, oc.g, oc.b, oc.a * a}, 1));
        // Odd ids for outlines and even ones for letters, so the two pictures of one text are told
        // apart.
        Flush(text->outline.get(), text->serial * 2 + 1);
    }
    const Color tc = look.Apply(label.color);
    AddQuad(f, x0, y0, x0 + tw, y0 + th, 0, 1, 1, 0, ToBytes(Color{tc.r, tc.g, tc.b, a}, 1));
    Flush(text->fill.get(), text->serial * 2);
}

void SceneRenderer::DrawProgressBar(const ProgressBar& bar, const Frame& f, float alpha) {
    ++stats_.bars;
    const float a = bar.color.a * alpha;
    // Half the shorter side, which makes the ends round.
    const float radius = std::min(bar.width, bar.height) / 2;
    // The groove in the widget's colour, the fill inset inside it.
    DrawSprite(*panel_, f, bar.width, bar.height, Color{bar.color.r, bar.color.g, bar.color.b, a}, 1, radius);
    const float value = std::clamp(bar.value, 0.0f, 1.0f);
    if (value <= 0) return;
    // 15 percent of the height but at most 3 units: 1.5 for a bar 10 high, 3 for one 40 high.
    const float inset = std::min(3.0f, bar.height * 0.15f);
    const float fw = bar.width - 2 * inset, fh = bar.height - 2 * inset;
    const Color fc = bar.fillColor;
    // The value goes in as the fill, so the shape keeps its full width and is cut off there
    // instead of being squeezed.
    DrawSprite(*panel_, f, fw, fh, Color{fc.r, fc.g, fc.b, fc.a * a}, value, std::min(fw, fh) / 2);
    // A light band on the upper half of the fill.
    const Frame gloss{f.origin + f.ey * (fh * 0.2f) + f.ex * (-fw / 2 * (1 - value)), f.ex, f.ey};
    DrawSprite(*panel_, gloss, fw * value - fh * 0.3f, fh * 0.3f, Color{1, 1, 1, 0.28f * a}, 1, fh * 0.15f);
}

// Works out each spark from the time since the play began and from Hash01; nothing is stored per
// spark. The same moment of the same play therefore gives the same picture, at any frame rate.
void SceneRenderer::DrawParticles(const ParticleSystem& ps, Vec2 centre, float scale, float alpha) {
    // Sparks are all motion: a player who asked for calm sees none.
    if (calm_) return;
    if (!ps.IsPlaying() || ps.duration <= 0 || ps.count <= 0) return;
    const float elapsed = ps.Elapsed();
    // Runs from 0 to 1 over a play. A looping one starts over, any other stays at 1, where the
    // fade is 0 and nothing more is drawn.
    const float t = ps.loop ? std::fmod(elapsed, ps.duration) / ps.duration : std::min(1.0f, elapsed / ps.duration);
    const float fade = std::pow(1 - t, 1.5f);
    const float a = ps.color.a * alpha * fade;
    if (!Visible(a)) return;
    ++stats_.particles;
    const Rgba8 core = ToBytes(ps.color, alpha * fade);
    // The play count is in the seed, so each play scatters differently, while within one play the
    // sparks keep their directions.
    const uint64_t seed = ps.gameObject().id() * 131 + static_cast<uint64_t>(ps.PlayCount());
    // Halfway through (t = 0.5) a spark has already gone 0.75 of its way.
    const float travel = 1 - (1 - t) * (1 - t);  // fast out, easing to a stop
    const int count = std::min(ps.count, 400);
    for (int i = 0; i < count; ++i) {
        // Three numbers for each spark, at 3i, 3i + 1 and 3i + 2, so that direction, speed and
        // size do not depend on one another.
        const float angle = Hash01(seed, i * 3) * 2 * kPi;
        const float speed = 0.45f + 0.55f * Hash01(seed, i * 3 + 1);
        const float size = (0.6f + 0.8f * Hash01(seed, i * 3 + 2)) * 14.0f * ps.startSize * scale * (1 - 0.5f * t);
        const float d = ps.spread * scale * speed * travel;
        // A little fall, so a burst reads as sparks rather than a ring.
        const Vec2 p{centre.x + std::cos(angle) * d,
                     centre.y + std::sin(angle) * d - 0.25f * ps.spread * scale * t * t};
        const Frame f{p, {1, 0}, {0, 1}};
        AddQuad(f, -size / 2, -size / 2, size / 2, size / 2, 0, 1, 1, 0, core);
    }
    // All sparks go out as one piece of geometry, so one level of the glow serves them all. It is
    // chosen for the middle size, before each spark's own variation.
    Flush(glow_->ForSize(14.0f * ps.startSize * scale * pixelScale_));
}

void SceneRenderer::DrawGlow(Vec2 a, Vec2 b, float width, Color colour, float glowFactor) {
    const Vec2 d = b - a;
    const float len = Len(d);
    // The length is checked before the division below, so a line whose ends meet draws nothing.
    if (len <= 0 || width <= 0 || !Visible(colour.a)) return;
    ++stats_.lines;
    const Vec2 n{-d.y / len, d.x / len};
    const AtlasSprite& line = atlas_.Get(SpriteArt::kGlowLine);
    // Takes half the width: the band reaches that far to either side of the line.
    auto band = [&](float halfWidth, Rgba8 c) {
        const Vec2 p[4] = {a + n * halfWidth, b + n * halfWidth, b - n * halfWidth, a - n * halfWidth};
        const float uv[8] = {0.25f, 0, 0.75f, 0, 0.75f, 1, 0.25f, 1};
        AddCanvasQuad(p, uv, c);
    };
    // For a width of 4 and a factor of 0.5 the halo reaches 8 units to each side and the bright
    // core 2.4. The lower bounds of 1.5 and 1 keep a very thin line from vanishing.
    const float halo = width * (1.5f + std::max(0.0f, glowFactor));
    band(std::max(1.5f, halo), ToBytes(Color{colour.r, colour.g, colour.b, colour.a * 0.55f}, 1));
    const Color hot = Color::Lerp(colour, Color::White(), 0.6f);
    // Added after the halo, so the whitened core lies on top of it.
    band(std::max(1.0f, width * 0.6f), ToBytes(Color{hot.r, hot.g, hot.b, colour.a}, 1));
    Flush(line.levels.front().get());
}

// ---- geometry ----

void SceneRenderer::AddVertex(Vec2 canvas, float u, float v, Rgba8 colour) {
    const Vec2 l = CanvasToLogical(canvas);
    vertices_.push_back(
        Vertex{{canvasOrigin_.x + l.x * pixelScale_, canvasOrigin_.y + l.y * pixelScale_}, colour, {u, v}});
}

void SceneRenderer::AddQuad(const Frame& f, float x0, float y0, float x1, float y1, float u0, float v0, float u1,
                            float v1, Rgba8 colour) {
    // (x0, y0) is the lower left in canvas terms; texture v grows downwards.
    const int base = static_cast<int>(vertices_.size());
    // The corners go in clockwise from the upper left, the order SnapLastQuad relies on. v0
    // belongs to y0, the lower edge, so a whole picture stands upright with v0 = 1 and v1 = 0.
    AddVertex(f.origin + f.ex * x0 + f.ey * y1, u0, v1, colour);
    AddVertex(f.origin + f.ex * x1 + f.ey * y1, u1, v1, colour);
    AddVertex(f.origin + f.ex * x1 + f.ey * y0, u1, v0, colour);
    AddVertex(f.origin + f.ex * x0 + f.ey * y0, u0, v0, colour);
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    SnapLastQuad();
}

// For quads that need not be rectangles: four corners in order round the shape, with a u, v pair
// for each.
void SceneRenderer::AddCanvasQuad(const Vec2 p[4], const float uv[8], Rgba8 colour) {
    // Counted from what has already gathered, so that several quads can go out in one Flush.
    const int base = static_cast<int>(vertices_.size());
    for (int i = 0; i < 4; ++i) AddVertex(p[i], uv[i * 2], uv[i * 2 + 1], colour);
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    SnapLastQuad();
}

void SceneRenderer::SnapLastQuad() {
    if (!snapQuads_ || vertices_.size() < 4) return;
    Vertex* q = &vertices_[vertices_.size() - 4];
    // Compared exactly: only a quad standing straight, with its corners clockwise from the upper
    // left, is snapped. A slanted one keeps its fractions.
    const bool axisAligned = q[0].position.y == q[1].position.y && q[1].position.x == q[2].position.x &&
                             q[2].position.y == q[3].position.y && q[3].position.x == q[0].position.x;
    if (!axisAligned) return;
    // Whole output pixels, nudged so the renderer's truncation of the start and of the size both land on them.
    auto snap = [](float pixel, float nudge) { return std::round(pixel) + nudge; };
    const float left = std::min(q[0].position.x, q[1].position.x), top = std::min(q[0].position.y, q[3].position.y);
    for (int i = 0; i < 4; ++i) {
        // Edges at 10.4 and 20.6 become 10.01 and 21.02: the start truncates to 10 and the size of
        // 11.01 to 11. Without the nudges, a float just under a whole number would lose a pixel.
        q[i].position.x = snap(q[i].position.x, q[i].position.x == left ? 0.01f : 0.02f);
        q[i].position.y = snap(q[i].position.y, q[i].position.y == top ? 0.01f : 0.02f);
    }
}

// Moves the gathered geometry into the list being recorded, under the clip in force at this
// moment, so clip_ must not change between adding and flushing. An id of 0 means the texture's
// address is used. The vectors are emptied in any case, and the next shape counts its vertices
// from 0.
void SceneRenderer::Flush(const Texture* texture, uint64_t id, float reach) {
    if (!indices_.empty())
        target_->Add(texture, id ? id : TextureId(texture), clip_, vertices_.data(), static_cast<int>(vertices_.size()),
                     indices_.data(), static_cast<int>(indices_.size()), reach);
    vertices_.clear();
    indices_.clear();
}

}  // namespace eggspin
