#pragma once
// Draws the UI model as it stands: the active tree under the canvas root, sorted
// by widget depth and then tree order, with each table camera drawing the table
// from above at its own depth. Draws onto any device (a GPU, or pixels in memory).
// A frame is recorded first and then shown through the layer cache, so what has
// not changed since the last frames is not drawn again; a turning part of the
// table (a kinematic body and what hangs from it) is shown as one turned picture,
// and a part of the canvas fading in or out as one picture laid on at its alpha.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/draw/Affine.h"
#include "app/draw/ComponentRoles.h"
#include "app/draw/DrawDevice.h"
#include "app/draw/DrawList.h"
#include "app/draw/FontCache.h"
#include "app/draw/LayerCache.h"
#include "app/draw/RasterWorkers.h"
#include "app/draw/SpriteAtlas.h"
#include "app/draw/TurningLayer.h"
#include "platform/Math.h"
#include "platform/MeshRenderer.h"
#include "platform/TextTable.h"

namespace eggspin {

class Button;
class Component;
class GlowLine;
class Label;
class MeshRenderer;
class ParticleSystem;
class ProgressBar;
class RigidBody;
class SceneObject;
class TableCamera;
class Widget;
class World;

// How a button's state changes what is drawn of it and below it.
struct WidgetLook {
    float shade = 1;  // colour multiplier
    float grey = 0;   // 0 own colours .. 1 grey
    WidgetLook Then(WidgetLook inner) const { return {shade * inner.shade, std::max(grey, inner.grey)}; }
    Color Apply(Color c) const;
};

class SceneRenderer {
public:
    // What the last frame drew, for tests and benchmarks.
    struct Stats {
        int sprites = 0;
        int texts = 0;
        int bars = 0;
        int meshes = 0;
        int balls = 0;
        int particles = 0;
        int lines = 0;
        int cameras = 0;
        int calls = 0;      // calls sent to the renderer (none when the raster draws)
        int turned = 0;     // turning parts shown as one picture
        int repainted = 0;  // of them, painted again this frame
        int faded = 0;      // fading parts laid on as pictures
    };

    SceneRenderer(DrawDevice& device, SpriteAtlas& atlas, FontCache& fonts, float canvasWidth, float canvasHeight);

    // Clears and draws one frame; the caller presents it.
    void Render(World& world, SceneObject* canvasRoot, SceneObject* tableRoot);
    const Stats& LastStats() const { return stats_; }
    const LayerCache::Stats& LayerStats() const { return layers_.LastStats(); }
    // The renderer lost its textures' contents (a device reset): paint everything again.
    void Invalidate() { layers_.Invalidate(); }
    // The next frame shows the moment whole: nothing that changed is left for the frames after.
    void PaintAllChangesNext() { layers_.PaintAllChangesNext(); }
    // Every frame drawn whole, item by item: no layers kept, no turned pictures.
    void SetPlainRedraw(bool plain) {
        plain_ = plain;
        list_.KeepFootprints(!plain);
    }

    // The language labels are drawn in (nullptr: as the game wrote them). A new one paints
    // everything again, since no label's own text changes with it.
    void UseTexts(const TextTable* texts) {
        if (texts == texts_) return;
        texts_ = texts;
        Invalidate();
    }

    // Canvas units (y up, origin at the centre) to the renderer's logical pixels and back.
    Vec2 CanvasToLogical(Vec2 c) const { return {c.x + halfWidth_, halfHeight_ - c.y}; }
    Vec2 LogicalToCanvas(Vec2 l) const { return {l.x - halfWidth_, halfHeight_ - l.y}; }

private:
    enum class Kind : uint8_t { Widget, Particles, Line, Camera, Mesh, Ball, Turned, Faded };
    using Look = WidgetLook;
    static constexpr float kPressShrink = 0.05f;
    static constexpr float kPressDarken = 0.2f;
    static constexpr float kDisabledGrey = 0.75f;
    static constexpr float kDisabledShade = 0.7f;
    struct Item {
        int depth;
        uint32_t order;
        float height;  // world y, for the table's own order
        Kind kind;
        const Component* component;
        Affine transform;
        float alpha;
        Vec3 widgetScale;
        int part = -1;    // the turning part it belongs to
        Affine unturned;  // its transform with that part not turned
        Look look{};
        int fade = -1;  // the fading part it belongs to (its alpha then leaves out the part's own)
    };
    // An object whose alpha is changing, with everything below it: its items are painted into
    // pictures, each laid on at its alpha.
    struct FadingPart {
        const SceneObject* root;
        float alpha;
        size_t first = 0, last = 0;
        int items = 0;
        bool together = true;  // no other item is drawn between its first and last
    };
    // Items of one fading part in drawing order, with nothing drawn among them that touches
    // them: one picture, drawn where the first of them would be.
    struct FadingRun {
        int part;
        int index;  // of the part's runs
        size_t first = 0, last = 0;
        int items = 0;
    };
    struct FadeHistory {
        float alpha = 1;
        uint64_t changed = 0;
        uint64_t seen = 0;
    };
    // A kinematic body turning about the upright, with everything below it.
    struct TurningPart {
        const SceneObject* root;
        Affine turned, unturned;
        TurningLayer* layer = nullptr;
        bool painted = false;
        bool shown = false;
        double degrees = 0;
        PointF pivot{0, 0};
    };
    struct TurnHistory {
        float yaw = 0;
        uint64_t changed = 0;
        uint64_t seen = 0;
    };
    // Canvas point = origin + ex * local x + ey * local y.
    struct Frame {
        Vec2 origin, ex, ey;
    };

    void CollectCanvas(const SceneObject& object, const Affine& parent, float parentAlpha, const SceneObject* skip,
                       Look parentLook);
    Look ButtonLook(const Button& b, Vec3& position, Vec3& scale) const;
    static std::string_view PanelArt(MaterialMark mark);
    void CollectTable(const SceneObject& object, const Affine& parent, float parentAlpha, Vec3 parentWidgetScale,
                      bool parentHasWidget, const SceneObject* skip, int part, const Affine& unturnedParent);
    bool StartsTurningPart(const SceneObject& object, const Affine& parent);
    bool StartsFadingPart(const SceneObject& object);
    void FindFadingRuns(World& world, SceneObject* tableRoot, const SceneObject* canvasRoot);
    void SplitIntoRuns(int part);
    void DrawFadingRun(int run, World& world, SceneObject* tableRoot, const SceneObject* canvasRoot);
    void DrawFadedItem(const Item& item, World& world, SceneObject* tableRoot, const SceneObject* canvasRoot);
    static Affine WorldTransformOf(const SceneObject* object);
    // The active tree's cameras into cameras_, as GetComponentsInChildren finds them, by role.
    void FindCameras(const SceneObject& object);
    // The object's first live component of that role: GetComponent without a dynamic_cast each.
    const Component* First(const SceneObject& object, ComponentRoles::Role role);

    // By depth then tree order (the canvas), or by height then tree order (the table).
    void SortItems(std::vector<Item>& items, bool byHeight);
    void PlaceCanvas(const DrawDevice::Output& output);
    void DrawCanvasItem(const Item& item, World& world, SceneObject* tableRoot, const SceneObject* canvasRoot);
    void DrawTable(const TableCamera& camera, SceneObject* tableRoot, const SceneObject* canvasRoot);
    void DrawTableItem(const Item& item, const TableCamera& camera, const Affine& m);
    void PaintTurningParts(const TableCamera& camera);
    static bool InPicture(const Item& item);
    void BeginItem(const Item& item);
    PointF ToPixels(Vec2 canvas) const;
    void Forget();

    void DrawWidget(const Widget& widget, const Frame& frame, float alpha, Look look = {});
    void DrawSprite(const AtlasSprite& sprite, const Frame& frame, float w, float h, Color colour, float fill,
                    float border = -1);
    // Whether the rectangle of half sizes reachX, reachY about the frame's origin meets the clip.
    bool InView(const Frame& f, float reachX, float reachY) const;
    void DrawLabel(const Label& label, const Frame& frame, float alpha, Look look);
    void DrawProgressBar(const ProgressBar& bar, const Frame& frame, float alpha);
    void DrawParticles(const ParticleSystem& particles, Vec2 centre, float scale, float alpha);
    void DrawGlow(Vec2 a, Vec2 b, float width, Color colour, float glowFactor);
    void DrawMesh(const MeshRenderer& mesh, const Affine& m, const TableCamera& camera, float alpha);
    void DrawBall(const SceneObject& object, const RigidBody* body, const Affine& m, const TableCamera& camera,
                  float alpha);
    void DrawBackground();

    // Geometry goes through one buffer per call.
    void AddVertex(Vec2 canvas, float u, float v, Rgba8 colour);
    void AddQuad(const Frame& f, float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
                 Rgba8 colour);
    void AddCanvasQuad(const Vec2 p[4], const float uv[8], Rgba8 colour);
    void SnapLastQuad();
    // Records the buffered geometry as one command; `id` names the texture's contents.
    void Flush(const Texture* texture, uint64_t id = 0, float reach = 0);
    float PixelsOf(Vec2 axis, float length) const;

    DrawDevice& device_;
    SpriteAtlas& atlas_;
    FontCache& fonts_;
    float halfWidth_;
    float halfHeight_;
    float pixelScale_ = 1;                // output pixels per logical pixel
    Vec2 canvasOrigin_{0, 0};             // output pixel of the logical origin
    PixelRect canvasPixels_{0, 0, 0, 0};  // the canvas on the output
    PixelRect clip_{0, 0, 0, 0};          // where the current item may draw
    int outputWidth_ = 0, outputHeight_ = 0;
    uint32_t cameraPass_ = 0;  // table items drawn by the second camera are items of their own
    // Drawing on the CPU, axis-aligned quads go on whole pixels: snapped edges keep the parts of a
    // nine-slice from leaving gaps or overlapping.
    bool snapQuads_ = false;
    bool plain_ = false;
    ComponentRoles roles_;
    const TextTable* texts_ = nullptr;
    bool calm_ = false;  // the world asks for calm motion this frame
    std::string translated_;  // a translation put together with its numbers
    Stats stats_;
    std::vector<Item> items_;
    std::vector<Item> tableItems_;
    std::vector<TableCamera*> cameras_;
    struct SortKey {
        uint64_t key;
        uint32_t index;
    };
    std::vector<SortKey> sortKeys_;
    std::vector<Item> sortedItems_;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    DrawList list_;
    DrawList partList_;
    DrawList* target_ = &list_;  // where Flush records
    LayerCache layers_;
    uint64_t frame_ = 0;
    RasterWorkers pictureWorkers_;  // paint the turning and fading parts' pictures
    std::vector<TurningPart> turning_;
    std::unordered_map<const SceneObject*, TurnHistory> turnHistory_;
    std::unordered_map<const SceneObject*, std::unique_ptr<TurningLayer>> turningLayers_;
    std::vector<FadingPart> fading_;
    std::vector<FadingRun> runs_;
    std::vector<int> runOf_;  // each item's run; -1 when drawn on its own
    int collectingFade_ = -1;  // the fading part CollectCanvas is below
    std::unordered_map<const SceneObject*, FadeHistory> fadeHistory_;
    std::unordered_map<uint64_t, std::unique_ptr<TurningLayer>> fadeLayers_;  // by part and run
    DrawList fadeList_;
    DrawList trialList_;  // where the items amid a fading part are tried, for the pixels they touch
    std::vector<PixelRect> trialBounds_;
    uint32_t order_ = 0;
    const AtlasSprite* glow_ = nullptr;
    const AtlasSprite* panel_ = nullptr;
};

}  // namespace eggspin
