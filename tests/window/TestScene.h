/*
 * Answers the window's calls from a World that the test fills itself, and counts pauses, focuses
 * and quits so that a test can tell they arrived. The constructor makes only the two roots;
 * widgets come from the Add helpers, and the table with its camera exists once BuildTable has run.
 * The camera is set from the same constants that Project uses, so a test can work out where a
 * table point lands on the canvas.
 */
#pragma once
// A hand-built scene on a World for the window tests: a canvas root, a table
// root with a camera, a disk and 25 numbered panels, and helpers to add widgets.
#include <cmath>
#include <deque>
#include <string>

#include "app/WindowClient.h"
#include "platform/Label.h"
#include "platform/MeshRenderer.h"
#include "platform/Sprite.h"
#include "platform/TableCamera.h"
#include "platform/World.h"

namespace eggspin::test {

class TestScene : public WindowClient {
public:
    static constexpr float kDiskRadius = 5.5f;
    // Canvas units per world unit, shared by the camera and Project. A panel centre at (5.5, 0) on
    // the disk lands at 5.5 * 40 = 220 to the right of the table's centre, on the canvas point
    // (220, -120).
    static constexpr float kUnits = 40;
    static constexpr Vec2 kTableCentre{0, -120};

    TestScene() {
        canvas = world.CreateObject("Canvas");
        table = world.CreateObject("Table");
    }

    World& GameWorld() override { return world; }
    SceneObject* CanvasRoot() const override { return canvas; }
    SceneObject* TableRoot() const override { return table; }
    void Step(double realSeconds) override { world.Step(realSeconds); }
    void OnPause() override { ++pauses; }
    void OnFocus() override { ++focuses; }
    void OnQuit() override { ++quits; }

    Sprite* AddSprite(SceneObject* parent, const std::string& name, const std::string& spriteName, Vec2 at, Vec2 size,
                      Color colour = Color::White(), int depth = 0) {
        SceneObject* o = world.CreateObject(name, parent);
        o->localPosition = {at.x, at.y, 0};
        auto* s = o->AddComponent<Sprite>();
        s->spriteName = spriteName;
        s->width = size.x;
        s->height = size.y;
        s->color = colour;
        s->depth = depth;
        return s;
    }
    // Takes a Vec3, unlike AddSprite, because a panel's number has to be lifted off the panel
    // along y. The box is a fixed 400 wide and 1.4 font sizes high, 33.6 for size 24.
    Label* AddLabel(SceneObject* parent, const std::string& name, const std::string& text, Vec3 at, int fontSize,
                    Color colour = Color::White(), int depth = 0) {
        SceneObject* o = world.CreateObject(name, parent);
        o->localPosition = at;
        auto* l = o->AddComponent<Label>();
        l->text = text;
        l->fontSize = fontSize;
        l->color = colour;
        l->depth = depth;
        l->width = 400;
        l->height = static_cast<float>(fontSize) * 1.4f;
        return l;
    }
    // The pointer stays good while more materials are added, because a deque does not move its
    // elements on push_back. In a vector, growth would leave earlier meshes with dangling
    // pointers.
    const Material* MakeMaterial(Color c) {
        materials.push_back(Material{"m", c});
        return &materials.back();
    }

    // The disk with 25 panels around its rim, each with its number on it; panel colours from `colourOf`.
    template <class ColourOf>
    void BuildTable(ColourOf colourOf) {
        // The camera hangs under the canvas, while the disk it shows hangs under the table root.
        SceneObject* camObject = world.CreateObject("TableCamera", canvas);
        camera = camObject->AddComponent<TableCamera>();
        camera->canvasCenter = kTableCentre;
        camera->unitsPerWorld = kUnits;
        camera->viewSize = {700, 700};
        camera->depth = 5;
        disk = world.CreateObject("Disk", table);
        auto* diskMesh = disk->AddComponent<MeshRenderer>();
        diskMesh->shape = MeshShape::Cylinder;
        diskMesh->size = {14, 0.4f, 14};
        diskMesh->SetMaterial(MakeMaterial(Color::Rgba8(30, 90, 60)));
        for (int k = 1; k <= 25; ++k) {
            // Panels are 360 / 25 = 14.4 degrees apart, counted from zero: panel 1 sits at (5.5,
            // 0.25, 0) and panel 2 at 14.4 degrees. The turn set below is the same angle negated
            // and in degrees, so each panel turns with its place on the rim.
            const float a = (k - 1) * 2 * 3.14159265f / 25;
            SceneObject* p = world.CreateObject("NumberPanel" + std::to_string(k), disk);
            p->localPosition = {kDiskRadius * std::cos(a), 0.25f, kDiskRadius * std::sin(a)};
            p->localEulerAngles = {0, -a * 180 / 3.14159265f, 0};
            auto* mesh = p->AddComponent<MeshRenderer>();
            mesh->shape = MeshShape::Panel;
            mesh->size = {1.5f, 0.1f, 1.5f};
            mesh->SetMaterial(MakeMaterial(colourOf(k)));
            // Numbers start at 1 and the array at 0, so panel 7 is panels[6].
            panels[k - 1] = p;
            AddLabel(p, "Number", std::to_string(k), {0, 0.06f, 0}, 24, Color::Black());
        }
    }

    // Where a table point appears on the canvas (the camera looks straight down).
    static Vec2 Project(Vec3 world) { return {kTableCentre.x + world.x * kUnits, kTableCentre.y + world.z * kUnits}; }

    // Holds the objects that the pointers below refer to, so those are good only as long as this
    // scene lives. The disk, camera and panels stay null until BuildTable fills them.
    World world;
    SceneObject* canvas = nullptr;
    SceneObject* table = nullptr;
    SceneObject* disk = nullptr;
    TableCamera* camera = nullptr;
    SceneObject* panels[25] = {};
    std::deque<Material> materials;
    int pauses = 0, focuses = 0, quits = 0;
};

}  // namespace eggspin::test
