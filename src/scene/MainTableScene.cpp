/*
 * Puts the whole playable scene together. BuildGame creates the profile, the 3D table and the
 * canvas, adds the round's controller, and passes that controller to helpers that build one area
 * after another and store pointers to their parts in its fields. Those fields are the state the
 * helpers share, so order matters: the disk's materials come before the LED board, the side tables
 * before the labels and arrows that refer to them, and the feel layer after what it watches.
 * Button taps reach the controller or a small component through lambdas that keep only a pointer
 * or reference.
 */
#include "scene/MainTableScene.h"

#include <cmath>
#include <string>
#include <utility>

#include "ads/AdvertiseEffect.h"
#include "chance/bingochance/BingoChanceDoor.h"
#include "chance/bingochance/BingoChanceManager.h"
#include "chance/diamond/DiamonGameUIManager.h"
#include "chance/diamond/DiamondDoor.h"
#include "chance/eggchance/EggChanceDoor.h"
#include "chance/eggchance/EggChanceUIManager.h"
#include "chance/jackpot/JackPotDoor.h"
#include "chance/jackpot/JackPotUIManager.h"
#include "chance/levelup/LevelUPGameUIManager.h"
#include "chance/levelup/LevelUpDoor.h"
#include "core/MainGameManager.h"
#include "core/SceneTags.h"
#include "effects/CameraFit.h"
#include "effects/LedEffectFive.h"
#include "effects/LedEffectFour.h"
#include "effects/LedEffectOne.h"
#include "effects/LedEffectThree.h"
#include "effects/LedEffectTwo.h"
#include "effects/LedShow.h"
#include "effects/Rotate1.h"
#include "platform/AudioSource.h"
#include "platform/ButtonGate.h"
#include "platform/GlowLine.h"
#include "platform/MeshRenderer.h"
#include "platform/RigidBody.h"
#include "platform/ScrollList.h"
#include "platform/Services.h"
#include "platform/SpriteNames.h"
#include "platform/TableCamera.h"
#include "scene/BingoChanceScene.h"
#include "scene/BingoLandScene.h"
#include "scene/ColorBlastScene.h"
#include "scene/ControlsScene.h"
#include "scene/DiamondScene.h"
#include "scene/EggChanceScene.h"
#include "scene/FeelScene.h"
#include "scene/JackPotScene.h"
#include "scene/LevelUpScene.h"
#include "scene/RockCrushScene.h"
#include "scene/SaveNoticeScene.h"
#include "scene/SceneBuilder.h"
#include "scene/SceneMaterials.h"
#include "scene/SelectorScene.h"
#include "scene/SugorokuScene.h"
#include "scene/VideoOverlayScene.h"
#include "sidegames/bingoland/BingoLandUIManager.h"
#include "sidegames/colorblast/ColorBlastUIManager.h"
#include "sidegames/rockcrush/RockCrushUIManager.h"
#include "sidegames/sugoroku/SugorokuUIManager.h"
#include "table/BallAction.h"
#include "table/BrokeGuide.h"
#include "table/FastButton.h"
#include "table/GeneralGameUIManager.h"
#include "table/Help.h"
#include "table/KeyboardShortcuts.h"
#include "table/NormalGameManager.h"
#include "table/RotateObj.h"
#include "table/SaveTransfer.h"
#include "table/SupportLink.h"

namespace eggspin::scene {
namespace {

constexpr Color kGold = Palette::kGold;
constexpr Color kPanelDark = Color::Rgba8(28, 22, 60, 235);
constexpr Color kPanelMid = Color::Rgba8(52, 40, 104, 240);
constexpr Color kAccent = Palette::kAccent;
constexpr Color kGreen = Palette::kGo;
constexpr Color kBlueButton = Palette::kPrimary;

// Starts at "0" until a figure is written. The box is 10 units taller than the font size, so size
// 34 gives a height of 44.
Label* valueLabel(SceneObject* parent, std::string name, Vec2 pos, int size, Color color, int depth, float w = 200) {
    return MakeLabel(parent, std::move(name), pos, "0", size, color, depth, w, size + 10.0f);
}

// ---- 3D table ----

void buildDisk(World& world, SceneObject* table, GeneralGameUIManager& c, SceneMaterials& mats) {
    // The five panel materials are kept in the controller and not only here: buildLedBoard copies
    // four of them for its fifth effect, and the panels below start with the grey one. The marks
    // tell the panels apart without colour, and the LevelUp legend repeats them.
    c.NormalPanelMaterial = mats.Add("panel_grey", Color::Rgba8(200, 200, 214));
    c.BluePanelMaterial = mats.Add("panel_blue", Color::Rgba8(50, 120, 255), MaterialMark::Lit);
    c.RedPanelMaterial = mats.Add("panel_red", Color::Rgba8(235, 50, 60), MaterialMark::Hit);
    c.GreenPanelMaterial = mats.Add("panel_green", Color::Rgba8(40, 190, 90), MaterialMark::Goal);
    c.BrownPanelMaterial = mats.Add("panel_brown", Color::Rgba8(160, 100, 50), MaterialMark::Dotted);
    const Material* rim = mats.Add("disk_rim", Color::Rgba8(70, 50, 130));
    const Material* track = mats.Add("bowl_track", Color::Rgba8(92, 70, 160));
    const Material* felt = mats.Add("disk_felt", Color::Rgba8(36, 110, 80));
    const Material* cone = mats.Add("disk_cone", Color::Rgba8(46, 132, 96));
    const Material* fretMat = mats.Add("disk_fret", Color::Rgba8(240, 210, 120));
    const Material* ballMat = mats.Add("ball", Color::Rgba8(250, 250, 255));

    // The table is a bowl around a turning disk. The disk carries a ring of pockets,
    // one numbered panel on the floor of each, with frets between them and a cone in
    // the middle; everything slopes down into the ring, so a ball that has stopped
    // lies on a panel. The bowl's track runs round a wall, where balls are launched.
    constexpr float kPi = 3.14159265f;
    // sin and cos take radians while localEulerAngles takes degrees, so angles are worked out in
    // radians and multiplied by this for the rotation.
    constexpr float kDeg = 180.0f / kPi;
    // Heights here are in the table's space. Children of the disk subtract kDiskY and children of
    // the bowl subtract kBowlY, because both parents are themselves lowered.
    constexpr float kFloorY = 0.1f;  // top of the panels
    constexpr float kPocketDepth = 1.4f;
    // The ring radius runs through the middle of the pockets, which reach 0.7 to either side of
    // it.
    constexpr float kPocketInner = kPanelRingRadius - kPocketDepth / 2;
    constexpr float kPocketOuter = kPanelRingRadius + kPocketDepth / 2;
    constexpr float kDiskY = -0.2f;
    // The gap of 0.05 keeps the still track clear of the turning disk, whose felt ends at
    // kPocketOuter.
    constexpr float kTrackInner = kPocketOuter + 0.05f;
    // Far enough out that a ball riding the wall passes clear of one still being carried round
    // at the launch points' distance.
    constexpr float kWallRadius = kLaunchRadius + 1.1f;
    constexpr float kTrackSlope = 0.27f;  // rise per unit outward (about 15 degrees)
    constexpr float kTrackThickness = 0.3f;
    // 48 flat tiles of 7.5 degrees stand in for the round track; fewer would make the corners
    // between them sharper for a rolling ball.
    constexpr int kTrackTiles = 48;
    // The cone falls from 1.2 at the hub to 0.4 at the pockets' inner edge, which is 0.3 above the
    // panels.
    constexpr float kConeTop = 1.2f, kConeEdge = kFloorY + 0.3f;
    constexpr int kConeTiles = 20;
    constexpr float kBallRadius = 0.32f;
    // The track meets the disk just below the panels: a ball resting on its edge lies on a panel too.
    auto trackY = [&](float r) { return kFloorY - 0.02f + (r - kTrackInner) * kTrackSlope; };
    // Gives an object one mesh with one material and returns it, so a caller can still change a
    // flag: the cone uses this for shown and solid.
    auto box = [](SceneObject* o, MeshShape shape, Vec3 size, const Material* m) {
        auto* mesh = o->AddComponent<MeshRenderer>();
        mesh->shape = shape;
        mesh->size = size;
        mesh->materials = {m};
        return mesh;
    };
    // A static or turning part of the table: the physics reads its colliders from its meshes.
    auto solid = [](SceneObject* o) {
        auto* body = o->AddComponent<RigidBody>();
        body->isKinematic = true;
        body->mass = 0;
    };

    // The bowl's own mesh is its base, under everything (a body shows its own mesh).
    constexpr float kBowlY = -0.6f;
    SceneObject* bowl = Make(table, "Bowl");
    // The base is 0.2 thick, so its top lies at -0.5, below the felt disk's underside at -0.35,
    // and the disk turns free of it.
    bowl->localPosition = {0, kBowlY, 0};
    solid(bowl);
    box(bowl, MeshShape::Cylinder, {2 * (kWallRadius + 0.4f), 0.2f, 2 * (kWallRadius + 0.4f)}, rim);
    {
        // The extra 0.1 is overlap towards the wall, whose inner face stands at kWallRadius.
        const float length = (kWallRadius - kTrackInner) + 0.1f;
        const float middle = kTrackInner + length / 2;
        // Sized for the circumference at the wall, where the tiles are furthest apart, plus 0.06
        // of overlap; nearer the centre they overlap more.
        const float width = 2 * kPi * kWallRadius / kTrackTiles + 0.06f;
        const float tilt = std::atan(kTrackSlope);
        const float wallHeight = 1.3f;
        for (int i = 0; i < kTrackTiles; ++i) {
            // Half a step in, so tile 0 is centred at 3.75 degrees and the seams fall on multiples
            // of 7.5.
            const float a = 2 * kPi * (static_cast<float>(i) + 0.5f) / kTrackTiles;
            const Vec3 out{std::sin(a), 0, std::cos(a)};
            SceneObject* slope = Make(bowl, "Track" + std::to_string(i));
            // A box is placed by its centre, so the centre drops by half the thickness, measured
            // along the vertical: 0.15 / cos(15.1 degrees) is about 0.155. That puts the tile's
            // upper face on trackY at its middle radius.
            slope->localPosition =
                out * middle + Vec3{0, trackY(middle) - kTrackThickness / 2 / std::cos(tilt) - kBowlY, 0};
            // Inner edge down: tilted about the tile's own across axis, then turned to face the centre.
            slope->localEulerAngles = {-tilt * kDeg, a * kDeg, 0};
            box(slope, MeshShape::Box, {width, kTrackThickness, length}, track);
            SceneObject* wall = Make(bowl, "Wall" + std::to_string(i));
            // The wall starts 0.2 below the track at its foot and rises 1.1 above it; the offset
            // of 0.15, half its thickness, sets its inner face at kWallRadius.
            wall->localPosition =
                out * (kWallRadius + 0.15f) + Vec3{0, trackY(kWallRadius) + wallHeight / 2 - 0.2f - kBowlY, 0};
            wall->localEulerAngles = {0, a * kDeg, 0};
            box(wall, MeshShape::Box, {width, wallHeight, 0.3f}, rim);
        }
    }

    SceneObject* disk = Make(table, "Disk");
    disk->localPosition = {0, kDiskY, 0};
    disk->AddComponent<RotateObj>();
    c.Disk = disk;
    // The component gets the address of the controller's direction and not a copy, so both look at
    // the same value; the controller has to outlive the disk.
    auto* turn = disk->AddComponent<Rotate1>();
    turn->fSpeed = 30;
    turn->direction = &c.directionOfRotation;
    solid(disk);
    box(disk, MeshShape::Cylinder, {2 * kPocketOuter, 0.3f, 2 * kPocketOuter}, felt);
    {
        // The cone: tiles from the hub down to the pockets' inner edge.
        const float length = kPocketInner + 0.2f;
        // Shifted by 0.1, a tile spans roughly from 0.1 beyond the hub on the far side to 0.1
        // beyond kPocketInner, so the tiles meet over the centre instead of leaving a hole.
        const float middle = length / 2 - 0.1f;
        const float tilt = std::atan((kConeTop - kConeEdge) / kPocketInner);
        const float thickness = 0.3f;
        const float width = 2 * kPi * kPocketInner / kConeTiles + 0.1f;
        for (int i = 0; i < kConeTiles; ++i) {
            const float a = 2 * kPi * static_cast<float>(i) / kConeTiles;
            SceneObject* tile = Make(disk, "Cone" + std::to_string(i));
            // Height of the cone's surface at the tile's middle; the same vertical half-thickness
            // correction as for the track then gives the box's centre.
            const float top = kConeTop - middle * std::tan(tilt);
            tile->localPosition =
                Vec3{std::sin(a), 0, std::cos(a)} * middle + Vec3{0, top - thickness / 2 / std::cos(tilt) - kDiskY, 0};
            // Outer edge down.
            tile->localEulerAngles = {tilt * kDeg, a * kDeg, 0};
            // The tiles shape the cone for the balls; seen from above they would show their seams.
            box(tile, MeshShape::Box, {width, thickness, length}, cone)->shown = false;
        }
        // What the player sees of the cone: one smooth dome.
        SceneObject* dome = Make(disk, "ConeTop");
        // The two parts split the work: the tiles are not shown but shape the cone for the balls,
        // the dome is drawn but not solid, so its flat disc stays out of the physics.
        dome->localPosition = {0, kConeEdge - kDiskY, 0};
        box(dome, MeshShape::Cylinder, {2 * kPocketInner + 0.1f, 0.05f, 2 * kPocketInner + 0.1f}, cone)->solid = false;
    }

    SceneObject* rotate = Make(table, "rotate");
    (void)rotate;

    // Roulette effects: decorative rings above the cone, one shown at a time.
    const Color effectColors[9] = {kGold,
                                   Color::Rgba8(255, 90, 160),
                                   Color::Rgba8(120, 220, 255),
                                   Color::Rgba8(180, 120, 255),
                                   Color::Rgba8(90, 230, 160),
                                   Color::Rgba8(255, 170, 60),
                                   Color::Rgba8(250, 250, 120),
                                   Color::Rgba8(255, 110, 90),
                                   Color::Rgba8(255, 220, 40)};
    // Effect i is stored at index i of RouletteEffects and has its own material. All nine lie on
    // the same spot, so two shown at once would cover each other.
    for (int i = 0; i < 9; ++i) {
        SceneObject* effect = Make(disk, "RouletteEffect" + std::to_string(i));
        // 0.1 above the cone's top in table space, which is 1.5 in the disk's own space because
        // the disk is 0.2 lower.
        effect->localPosition = {0, kConeTop + 0.1f - kDiskY, 0};
        auto* ring = effect->AddComponent<MeshRenderer>();
        ring->shape = MeshShape::Ring;
        ring->size = {2 * (kPanelRingRadius - 1.2f), 0.05f, 2 * (kPanelRingRadius - 1.2f)};
        ring->materials = {mats.Add("effect" + std::to_string(i), effectColors[i])};
        c.RouletteEffects.push_back(effect);
    }

    SceneObject* ring = Make(disk, "RouletteNumberPanel");
    // Besides the panels this object also gets a child named Frets, so a walk over its children
    // must not take every one for a numbered panel.
    c.RouletteNumberPanel = ring;
    constexpr float kPanelThickness = 0.2f;
    constexpr float kFretHeight = 0.3f;
    const float step = 2.0f * kPi / 25.0f;
    // Numbers run from 1 at angle 0 in steps of 14.4 degrees, while NumberPanels counts from 0:
    // panel 7 stands at 86.4 degrees and is stored at index 6.
    for (int n = 1; n <= 25; ++n) {
        const float a = step * static_cast<float>(n - 1);
        SceneObject* panel = Make(ring, std::to_string(n));
        // The tag marks the object as a panel and userData carries its number, so the panel a ball
        // meets can be turned into a number without parsing the name.
        panel->tag = SceneTags::NumberPanel;
        panel->userData = n;
        // The local height 0.1 - 0.1 + 0.2 = 0.2 puts the centre at 0 in table space and the upper
        // face at kFloorY.
        panel->localPosition = {kPanelRingRadius * std::sin(a), kFloorY - kPanelThickness / 2 - kDiskY,
                                kPanelRingRadius * std::cos(a)};
        panel->localEulerAngles = {0, a * kDeg, 0};
        auto* mesh = panel->AddComponent<MeshRenderer>();
        mesh->shape = MeshShape::Panel;
        // As wide as the pocket at the ring: the frets cover the seams.
        mesh->size = {1.2f, kPanelThickness, kPocketDepth};
        mesh->materials = {c.NormalPanelMaterial};
        Label* number = MakeLabel(panel, "Number", {0, 0}, std::to_string(n), 26, Color::Rgba8(30, 20, 50),
                                  Depth::kTable + 1, 40, 40);
        number->bold = true;
        c.NumberPanels[n - 1] = panel;
    }
    // The frets stop a ball width short of the pockets' outer edge: a ball pressed against a fret end
    // from the track lies on a panel already.
    constexpr float kFretLength = kPocketDepth - 0.45f;
    // Measured from the inner edge: a fret is 0.95 long and so ends 0.45 before kPocketOuter.
    constexpr float kFretMiddle = kPocketInner + kFretLength / 2;
    SceneObject* frets = Make(ring, "Frets");
    for (int n = 0; n < 25; ++n) {
        // Half a step further on than the panels: Fret1 stands at 7.2 degrees, between panels 1
        // and 2.
        const float a = step * (static_cast<float>(n) + 0.5f);
        SceneObject* fret = Make(frets, "Fret" + std::to_string(n + 1));
        // The fret stands on the floor, and its top, at 0.4 in table space, is level with the
        // cone's edge.
        fret->localPosition = {kFretMiddle * std::sin(a), kFloorY + kFretHeight / 2 - kDiskY,
                               kFretMiddle * std::cos(a)};
        fret->localEulerAngles = {0, a * kDeg, 0};
        box(fret, MeshShape::Box, {0.08f, kFretHeight, kFretLength}, fretMat);
    }

    for (int k = 0; k < 4; ++k) {
        // Four launch points at 45, 135, 225 and 315 degrees. They belong to the table and not to
        // the disk, so they stay put while it turns.
        const float a = 2.0f * kPi * (0.125f + 0.25f * static_cast<float>(k));
        SceneObject* point = Make(table, "BallPos" + std::to_string(k));
        // On the track, the ball just touching it.
        point->localPosition = {kLaunchRadius * std::sin(a), trackY(kLaunchRadius) + kBallRadius * 1.05f + 0.02f,
                                kLaunchRadius * std::cos(a)};
        c.BallPosSet.push_back(point);
    }

    // The template lives apart from the scene and is what balls are copied from, so the values set
    // here hold for the copies. BuildGame adds the profile and the time-out popup to the same
    // template later in the build.
    SceneObject* ballTemplate = world.CreateObject("Ball", &world.Templates());
    ballTemplate->tag = SceneTags::Ball;
    ballTemplate->AddComponent<RigidBody>()->radius = kBallRadius;
    auto* ball = ballTemplate->AddComponent<BallAction>();
    ball->fSpeed = 100;
    // Every copy of the template reports its landing to the round.
    ball->round = &c.round;
    ball->disk = disk;
    auto* ballMesh = ballTemplate->AddComponent<MeshRenderer>();
    ballMesh->shape = MeshShape::Sphere;
    ballMesh->size = {2 * kBallRadius, 2 * kBallRadius, 2 * kBallRadius};
    ballMesh->materials = {ballMat};
    c.BallItem = ballTemplate;
    // BallParent is the table and not the disk: a ball hung under the disk would be carried round
    // with it even in the air.
    c.BallParent = table;
}

// The LED board: 48 positions around the disk, six bars each, stacked outwards.
void buildLedBoard(SceneObject* table, SceneMaterials& mats, GeneralGameUIManager& c) {
    SceneObject* board = Make(table, "LedBoard");
    board->localPosition = {0, 0.05f, 0};
    const Material* barMat = mats.Add("led_bar", Color::Rgba8(60, 60, 80));
    for (int p = 0; p < LedEffect::kPositions; ++p) {
        // 48 positions 7.5 degrees apart, the first at 3.75; the bars at one position share the
        // angle and differ in radius by steps of 0.12.
        const float a = 2.0f * 3.14159265f * (static_cast<float>(p) + 0.5f) / LedEffect::kPositions;
        for (int k = 0; k < LedEffect::kRings; ++k) {
            const float r = kLedRadius + 0.12f * static_cast<float>(k);
            // The name comes from LedEffect itself, so the scheme is kept in one place. The second
            // index goes up in twos, so the rings use 0, 2, 4 and on to 10.
            SceneObject* bar = Make(board, LedEffect::BarName(p, 2 * k));
            bar->localPosition = {r * std::sin(a), 0, r * std::cos(a)};
            bar->localEulerAngles = {0, a * 180.0f / 3.14159265f, 0};
            auto* line = bar->AddComponent<GlowLine>();
            line->from = {-0.3f, 0, 0};
            line->to = {0.3f, 0, 0};
            line->color = Color::Rgba8(80, 80, 120);
            line->LineWidth = 0.07f;
            SceneObject* cap = Make(bar, "Cap");
            auto* mesh = cap->AddComponent<MeshRenderer>();
            mesh->shape = MeshShape::Box;
            mesh->size = {0.05f, 0.01f, 0.05f};
            mesh->materials = {barMat};
        }
    }
    // The order in show->effects is the order of the setUp calls, One to Five.
    auto* show = board->AddComponent<LedShow>();
    // What the effects have in common. The LineWidth equals the one the bars are built with above,
    // so change both together.
    auto setUp = [&](LedEffect* e) {
        e->LedList = board;
        e->LineWidth = 0.07f;
        e->LightSaberFactor = 1.4f;
        show->effects.push_back(e);
    };
    setUp(board->AddComponent<LedEffectOne>());
    setUp(board->AddComponent<LedEffectTwo>());
    setUp(board->AddComponent<LedEffectThree>());
    setUp(board->AddComponent<LedEffectFour>());
    // This effect works with the panels' materials, so buildDisk has to run first: the pointers
    // are copied here and must already be set.
    auto* five = board->AddComponent<LedEffectFive>();
    five->BluePanelMaterial = c.BluePanelMaterial;
    five->RedPanelMaterial = c.RedPanelMaterial;
    five->NormalPanelMaterial = c.NormalPanelMaterial;
    five->GreenPanelMaterial = c.GreenPanelMaterial;
    setUp(five);
}

// ---- canvas ----

void buildHeader(SceneObject* canvas, GeneralGameUIManager& c) {
    SceneObject* header = Make(canvas, "Header", {0, Layout::kHeaderY});
    PlaceIn(header, Region::Header);
    AddSprite(header, SpriteNames::Panel, 720, 80, kPanelDark, Depth::kHud);

    SceneObject* level = Make(header, "Level", {-300, 0});
    AddSprite(level, SpriteNames::Star, 64, 64, kGold, Depth::kHud + 1);
    c.LevelObj = valueLabel(level, "Value", {0, -2}, 26, Color::Rgba8(80, 40, 0), Depth::kHud + 2, 60);
    c.LevelObj->text = "1";
    SceneObject* progress = Make(header, "LevelProgress", {-195, 0});
    c.LevelProgress = progress->AddComponent<ProgressBar>();
    c.LevelProgress->width = 130;
    c.LevelProgress->height = 18;
    c.LevelProgress->color = Color::Rgba8(20, 14, 40);
    c.LevelProgress->fillColor = kGreen;
    c.LevelProgress->depth = Depth::kHud + 1;
    MakeLabel(header, "LevelCaption", {-195, -24}, "TO LEVEL UP", Type::kLeast, Color::Rgba8(215, 205, 250),
              Depth::kHud + 1, 180, 26);

    // buildCelebration goes from CoinLabel up to this object and looks for its child Icon; the
    // diamonds' box below is used the same way. Keep the label a direct child and the name
    // unchanged.
    SceneObject* coins = Make(header, "Coins", {-20, 0});
    AddSprite(coins, SpriteNames::Panel, 190, 50, Color::Rgba8(12, 8, 30, 220), Depth::kHud + 1);
    Sprite* coinIcon = MakeSprite(coins, "Icon", {-75, 0}, SpriteNames::Coin, 44, 44, Color::White(), Depth::kHud + 2);
    // A little star twinkles on the coin's rim.
    SceneObject* glint = Make(&coinIcon->gameObject(), "Glint", {12, 12});
    AddSprite(glint, SpriteNames::Star, 20, 20, Color(1, 1, 0.9f, 1), Depth::kHud + 3);
    Tween* twinkle = AddScaleTween(glint, 0.2f, 1.0f, 1.1f, TweenCurve::EaseInOut);
    twinkle->style = TweenStyle::PingPong;
    twinkle->PlayForward();
    c.CoinLabel = valueLabel(coins, "Value", {15, 0}, 30, kGold, Depth::kHud + 2, 150);

    SceneObject* diamonds = Make(header, "Diamonds", {185, 0});
    AddSprite(diamonds, SpriteNames::Panel, 150, 50, Color::Rgba8(12, 8, 30, 220), Depth::kHud + 1);
    MakeSprite(diamonds, "Icon", {-55, 0}, SpriteNames::Diamond, 40, 40, Color::White(), Depth::kHud + 2);
    c.DiamondLabel = valueLabel(diamonds, "Value", {15, 0}, 30, Color::Rgba8(150, 230, 255), Depth::kHud + 2, 110);

    Button* menu = MakeButton(
        header, "MenuBtn", {308, 0}, {64, 64}, "", [&c] { c.onClickMenuBtn(); }, Palette::kSecondary, Depth::kHud + 1);
    MakeSprite(&menu->gameObject(), "Icon", {0, 0}, SpriteNames::Gear, 40, 40, Color::White(), Depth::kHud + 2);
    c.MenuBtn = &menu->gameObject();
}

void buildDiskView(SceneObject* canvas, SceneObject* table) {
    SceneObject* view = Make(canvas, "TableView", {Layout::kDiskCenter.x, Layout::kDiskCenter.y});
    AddSprite(view, SpriteNames::Glow, Layout::kDiskViewSize + 60, Layout::kDiskViewSize + 60,
              Color::Rgba8(120, 80, 255, 90), Depth::kBackground + 1);
    auto* camera = view->AddComponent<TableCamera>();
    camera->canvasCenter = Layout::kDiskCenter;
    camera->unitsPerWorld = kTableUnitsPerWorld;
    camera->viewSize = {Layout::kDiskViewSize, Layout::kDiskViewSize};
    camera->depth = Depth::kTable;
    // The camera keeps the canvas's proportions on any screen; the canvas picks its match.
    auto* fit = view->AddComponent<AspectFix>();
    fit->baseWidth = Layout::kWidth;
    fit->baseHeight = Layout::kHeight;
    fit->camera = camera;
    view->AddComponent<BgCameraFix>();
    // The camera shows the table where the view stands, and as large.
    PlaceIn(view, Region::Disk)->onPlaced = [camera](SceneObject& o, float scale) {
        // Called when the layout places the view. Scaling both the units per world and the view
        // size keeps the same cut of the table: at scale 0.5 it is drawn half as large, with
        // nothing more and nothing less in sight.
        const Vec3 at = o.WorldPosition();
        camera->canvasCenter = {at.x, at.y};
        camera->unitsPerWorld = kTableUnitsPerWorld * scale;
        camera->viewSize = {Layout::kDiskViewSize * scale, Layout::kDiskViewSize * scale};
    };
    (void)table;
}

void buildCaptions(SceneObject* canvas, GeneralGameUIManager& c) {
    auto caption = [&](std::string name, std::string_view text, Color color) {
        SceneObject* o = MakeFlashCaption(canvas, std::move(name), Layout::kDiskCenter, {300, 90},
                                          Color::Rgba8(20, 10, 40, 200), Depth::kBoardTop + 5);
        PlaceIn(o, Region::Disk);
        MakeOutlinedLabel(o, "Text", {0, 0}, text, 64, color, Depth::kBoardTop + 6, 300, 90, Color::Rgba8(90, 30, 0));
        return o;
    };
    c.StartTextSprite = caption("StartTextSprite", "START", kGold);
    c.FinishTextSprite = caption("FinishTextSprite", "FINISH", Color::Rgba8(255, 140, 200));
}

void buildHistory(SceneObject* canvas, GeneralGameUIManager& c) {
    SceneObject* history = Make(canvas, "BallHistory", {0, Layout::kHistoryY});
    PlaceIn(history, Region::History);
    AddSprite(history, SpriteNames::Panel, 700, 72, kPanelDark, Depth::kHud);
    // Both ends are the resting place, so the tween as built moves nothing; an end has to be set
    // before it can slide the row.
    AddPositionTween(history, history->localPosition, history->localPosition, 0.5f)->curve = TweenCurve::EaseOut;
    for (int i = 0; i < 8; ++i) {
        // Eight slots 86 apart, from -301 to 301, so the row is centred.
        SceneObject* slot = Make(history, "Ball" + std::to_string(i + 1), {-301 + 86.0f * static_cast<float>(i), 0});
        AddSprite(slot, SpriteNames::Ring, 62, 62, Color::Rgba8(120, 110, 170), Depth::kHud + 1);
        SceneObject* in = Make(slot, "BallIn");
        AddSprite(in, SpriteNames::Ball, 58, 58, Color::White(), Depth::kHud + 2);
        Label* number = valueLabel(in, "Number", {0, 0}, 28, Color::Rgba8(30, 30, 80), Depth::kHud + 3, 58);
        number->bold = true;
        in->SetActive(false);
        c.BallHistory[i] = slot;
        c.BallHistoryParts[size_t(i)] = {in, number};
    }
    c.BallHistoryObj = history;
    history->SetActive(false);
}

void buildBetWindows(SceneObject* canvas, GeneralGameUIManager& c) {
    SceneObject* bet = Make(canvas, "BetWindow", {-90, Layout::kBetY});
    PlaceIn(bet, Region::BetRow);
    AddSprite(bet, SpriteNames::PanelFrame, 520, 96, kPanelMid, Depth::kHud);
    // The captions along the top edge, the buttons and the value low enough to keep clear of them.
    constexpr float kCaptionY = 35, kRowY = -12;
    MakeLabel(bet, "Caption", {0, kCaptionY}, "STAKE", 18, Color::Rgba8(200, 190, 240), Depth::kHud + 1, 120, 20);
    SceneObject* valueBox = Make(bet, "Value", {0, kRowY});
    AddSprite(valueBox, SpriteNames::Panel, 130, 56, Color::Rgba8(10, 6, 24), Depth::kHud + 1);
    c.BetLabel = valueLabel(valueBox, "Label", {0, 0}, 34, kGold, Depth::kHud + 2, 130);
    // What START will take: the stakes of all four games together, on a pill of their own with the
    // total at its right end, so that the total reads with ALL GAMES and not with STAKE beside it.
    MakeSprite(bet, "AllBack", {-156, kCaptionY}, SpriteNames::Panel, 194, 26, Color::Rgba8(16, 10, 38),
               Depth::kHud + 1);
    Label* allCaption = MakeLabel(bet, "AllCaption", {-180, kCaptionY}, "ALL GAMES", 16, Color::Rgba8(200, 190, 240),
                                  Depth::kHud + 2, 130, 20);
    // The caption starts at -245 and the total ends at -67, each 8 units inside the pill, which
    // runs from -253 to -59. A longer total grows towards the caption.
    allCaption->align = TextAlign::Left;
    c.TotalBetLabel = valueLabel(bet, "AllValue", {-112, kCaptionY}, 18, kGold, Depth::kHud + 2, 90);
    c.TotalBetLabel->align = TextAlign::Right;
    c.TotalBetLabel->bold = true;

    struct BetButton {
        const char* name;
        const char* caption;
        float x;
        // The three handlers are pointers to members, so one array and one loop serve the four
        // stake buttons. Press and release are kept apart from the click so that a held button can
        // be told from a tap.
        void (GeneralGameUIManager::*click)();
        void (GeneralGameUIManager::*press)();
        void (GeneralGameUIManager::*release)();
    };
    const BetButton buttons[] = {
        // A thumb's width apart, so no two hit areas share a strip.
        {"BetLastDownBtn", "-100", -213, &GeneralGameUIManager::onClickBetLastDownBtn,
         &GeneralGameUIManager::onPressBetLastDownBtn, &GeneralGameUIManager::onReleaseBetLastDownBtn},
        {"BetDownBtn", "-10", -115, &GeneralGameUIManager::onClickBetDownBtn, &GeneralGameUIManager::onPressBetDownBtn,
         &GeneralGameUIManager::onReleaseBetDownBtn},
        {"BetUpBtn", "+10", 115, &GeneralGameUIManager::onClickBetUpBtn, &GeneralGameUIManager::onPressBetUpBtn,
         &GeneralGameUIManager::onReleaseBetUpBtn},
        {"BetLastUpBtn", "+100", 213, &GeneralGameUIManager::onClickBetLastUpBtn,
         &GeneralGameUIManager::onPressBetLastUpBtn, &GeneralGameUIManager::onReleaseBetLastUpBtn},
    };
    // Centres 98 apart with a width of 88 leave 10 units between two buttons on a side, and the
    // inner ones start 6 units from the value's box.
    for (const auto& b : buttons) {
        Button* button = MakeButton(
            bet, b.name, {b.x, kRowY}, {88, ButtonStyle::kSecondaryHeight}, b.caption, [&c, f = b.click] { (c.*f)(); },
            kBlueButton, Depth::kHud + 1, ButtonStyle::kSecondaryFont);
        // f is a copy of the member pointer, since buttons is a local array that is gone when the
        // press arrives; c is kept by reference and has to outlive the button.
        button->onPress = [&c, f = b.press] { (c.*f)(); };
        button->onRelease = [&c, f = b.release] { (c.*f)(); };
    }
    c.BetWindow = bet;

    // Takes the exact place and size of the bet window and starts hidden: the two are to be shown
    // in turn.
    SceneObject* result = Make(canvas, "BetResultWindow", {-90, Layout::kBetY});
    PlaceIn(result, Region::BetRow);
    AddSprite(result, SpriteNames::PanelFrame, 520, 96, kPanelMid, Depth::kHud);
    SceneObject* betPart = Make(result, "Bet", {-120, 0});
    MakeLabel(betPart, "Caption", {0, 28}, "STAKE", 18, Color::Rgba8(200, 190, 240), Depth::kHud + 1, 120, 20);
    c.BetResultBetLb = valueLabel(betPart, "Value", {0, -10}, 34, Color::White(), Depth::kHud + 1, 200);
    SceneObject* winPart = Make(result, "Win", {120, 0});
    MakeLabel(winPart, "Caption", {0, 28}, "WIN", 18, Color::Rgba8(200, 190, 240), Depth::kHud + 1, 120, 20);
    c.BetResultWinLb = valueLabel(winPart, "Value", {0, -10}, 34, kGold, Depth::kHud + 1, 200);
    result->SetActive(false);
    c.BetResultWindow = result;

    SceneObject* start = Make(canvas, "StartBtn", {265, Layout::kBetY});
    PlaceIn(start, Region::BetRow);
    AddSprite(start, SpriteNames::Button, 170, 96, kAccent, Depth::kHud + 1);
    // While there is a stake to play, a soft light breathes on the button: it can be pressed.
    SceneObject* shine = Make(start, "Shine", {0, 8});
    AddSprite(shine, SpriteNames::Glow, 160, 70, Color(1, 0.95f, 0.8f, 1), Depth::kHud + 2);
    Tween* breathe = AddAlphaTween(shine, 0.05f, 0.45f, 0.9f);
    breathe->style = TweenStyle::PingPong;
    breathe->curve = TweenCurve::EaseInOut;
    breathe->PlayForward();
    shine->SetActive(false);
    // A little under the figures' size: the longest word keeps clear of the button's rim.
    MakeOutlinedLabel(start, "Label", {0, 0}, "START", Type::kFigure - 4, Palette::kText, Depth::kHud + 3, 170, 96,
                      Color::Rgba8(120, 40, 0));
    AddButton(start, [&c] { c.onClickStartBtn(); }, {170, 96});
    // Read after PlaceIn, so both slides use the position the button has by then.
    const Vec3 home = start->localPosition;
    // Two position tweens on one object: the first brings the button in from 300 units to the
    // right, the second takes it out again. Keep their order, as no pointer to either is stored.
    AddPositionTween(start, home + Vec3{300, 0, 0}, home, 0.35f)->curve = TweenCurve::EaseOut;
    AddPositionTween(start, home, home + Vec3{300, 0, 0}, 0.35f);
    c.StartBtn = start;

    // Where START was: the way past the wait before the result window.
    Button* skip = MakeButton(
        canvas, "SkipWaitBtn", {265, Layout::kBetY}, {170, 96}, "SKIP", [&c] { c.onClickSkipWait(); },
        Palette::kSecondary, Depth::kHud + 4, Type::kFigure - 6);
    PlaceIn(&skip->gameObject(), Region::BetRow);
    // Same place and size as START but drawn above it, so the two are not to be shown together; it
    // starts hidden.
    skip->gameObject().SetActive(false);
    c.SkipWaitBtn = &skip->gameObject();
}

void buildSideLabels(NormalGameManager& selector, GeneralGameUIManager& c) {
    // Each side game's view shows its two neighbours' last winnings in its top corners,
    // each beside the neighbour's name so the player knows whose coins they are.
    // Centre of a corner box that ends at the area's edge, as wide as the logo and the rule
    // button between the two leave: the longest name and its figure keep apart.
    constexpr float kCornerX = 237;
    constexpr float kBoxW = 206;
    const float y = Layout::kSideGameHeight * 0.5f - 16;
    // Caption and value fill the same box, one from the left and one from the right; the
    // right-hand box runs from x = 134 to 340. The suffix _Caption keeps the two object names
    // apart.
    auto corner = [&](SceneObject* item, float x, std::string_view neighbour, const char* name) {
        Label* caption = MakeLabel(item, std::string(name) + "_Caption", {x, y}, std::string(neighbour) + " won",
                                   16, Color::Rgba8(190, 200, 235), Depth::kBoardTop, kBoxW, 24);
        caption->align = TextAlign::Left;
        Label* value = MakeLabel(item, name, {x, y}, "0", 20, kGold, Depth::kBoardTop, kBoxW, 24);
        value->align = TextAlign::Right;
        value->bold = true;
        return value;
    };
    // left and right are references to the controller's own fields, so the labels are wired as
    // they are made. A missing item leaves both fields as they were.
    auto pair = [&](SceneObject* item, std::string_view leftGame, const char* leftName, Label*& left,
                    std::string_view rightGame, const char* rightName, Label*& right) {
        if (!item) return;
        left = corner(item, -kCornerX, leftGame, leftName);
        right = corner(item, kCornerX, rightGame, rightName);
    };
    // The neighbours follow a circle: BingoLand, Sugoroku, ColorBlast, RockCrush and back to
    // BingoLand. This differs from the order of sideTables and of the result rows.
    pair(selector.BingoLandObj, "RockCrush", "BingolandSide_RockCrushLb", c.BingolandSide_RockCrushLb, "Sugoroku",
         "BingolandSide_SugorokuLb", c.BingolandSide_SugorokuLb);
    pair(selector.SugorokuObj, "BingoLand", "SugorokuSide_BingolandLb", c.SugorokuSide_BingolandLb, "ColorBlast",
         "SugorokuSide_ColorBlastLb", c.SugorokuSide_ColorBlastLb);
    pair(selector.ColorBlastObj, "Sugoroku", "ColorBlastSide_SugorokuLb", c.ColorBlastSide_SugorokuLb, "RockCrush",
         "ColorBlastSide_RockCrushLb", c.ColorBlastSide_RockCrushLb);
    pair(selector.RockCrushObj, "ColorBlast", "RockCrushSide_ColorBlastLb", c.RockCrushSide_ColorBlastLb, "BingoLand",
         "RockCrushSide_BingolandLb", c.RockCrushSide_BingolandLb);
}

// While BingoLand's corner blocks can be turned they take the taps: the arrows beside them,
// whose hit areas reach over the corners, wait until they cannot.
void holdSelectorWhileCornersTurn(NormalGameManager& selector, BingoLandUIManager& bingoLand) {
    auto* gate = selector.gameObject().AddComponent<ButtonGate>();
    std::vector<Button*> corners;
    // Collected once: the list is fixed from here on, so the corner buttons have to exist already.
    // With no RotatePart it stays empty and the condition below is never true.
    if (bingoLand.RotatePart) bingoLand.RotatePart->GetComponentsInChildren(corners, true);
    gate->closed = [corners] {
        // One usable corner is enough to close the gate. The buttons' state is read anew on every
        // call, so nothing has to report a change.
        for (const Button* b : corners)
            if (b->isEnabled && b->IsActiveAndEnabled()) return true;
        return false;
    };
    std::vector<Button*> held;
    selector.gameObject().GetComponentsInChildren(held, true);
    for (Button* b : held) {
        const std::string& name = b->gameObject().name;
        // The arrows are known by name alone among the buttons below the selector; a renamed arrow
        // would no longer be held.
        if (name == "Prev" || name == "Next") gate->buttons.push_back(b);
    }
}

// A small tab on a panel's top edge that says what the chance game behind it needs.
void needTag(SceneObject* panel, std::string name, Vec2 at, std::string_view text, float width) {
    // A little taller than its word, which would otherwise fill the pill edge to edge; it grows
    // downwards, over its panel's rim, so that its top keeps clear of the START button above.
    constexpr float kGrow = 4;
    // The tag is 32 high. Moving it down by half of the extra 4 keeps its upper edge 14 above the
    // given point, the same as a tag 28 high would have.
    SceneObject* tag = Make(panel, std::move(name), {at.x, at.y - kGrow / 2});
    AddSprite(tag, SpriteNames::Panel, width, 28 + kGrow, Color::Rgba8(70, 56, 140), Depth::kHud + 3);
    MakeBoldLabel(tag, "Text", {0, 0}, text, Type::kLeast, Color::Rgba8(230, 224, 255), Depth::kHud + 4, width, 26);
}

// The tray row from the left: the egg tray, the bingo time and the diamond button, each with
// its tag on its top edge and a gap between, so no tag runs into its neighbour's.
constexpr float kTrayPitch = 70;
// The tray ends at x = 30; the bingo time runs from 45 to 249 and the diamond button from 273 to
// 343, which leaves gaps of 15 and 24.
constexpr float kTrayWidth = 4 * kTrayPitch + 100;                  // 380
constexpr float kTrayX = -350 + kTrayWidth / 2;                     // the left edge at -350
constexpr float kDiamondX = 308, kDiamondSize = 70;
constexpr float kBingoTimeWidth = 204;
constexpr float kBingoTimeX = kDiamondX - kDiamondSize / 2 - 24 - kBingoTimeWidth / 2;  // 147

void buildTray(SceneObject* canvas, GeneralGameUIManager& c) {
    SceneObject* tray = Make(canvas, "EggTray", {kTrayX, Layout::kTrayY});
    PlaceIn(tray, Region::TrayRow);
    AddSprite(tray, SpriteNames::PanelFrame, kTrayWidth, 76, kPanelDark, Depth::kHud);
    for (int i = 0; i < 5; ++i) {
        // Index 2 is the middle, so the five places stand at -140, -70, 0, 70 and 140.
        SceneObject* place =
            Make(tray, "Egg" + std::to_string(i + 1), {kTrayPitch * (static_cast<float>(i) - 2), 0});
        AddSprite(place, SpriteNames::Circle, 62, 62, Color::Rgba8(60, 50, 110), Depth::kHud + 1);
        SceneObject* egg = Make(place, "Egg");
        AddSprite(egg, Global::EGG_SPRITE_NAME[0], 50, 60, Color::White(), Depth::kHud + 2);
        // The circle stays in view as an empty place. The sprite set above is only a starting
        // value, as the egg is hidden for now.
        egg->SetActive(false);
        c.EggObjects[i] = place;
    }
    needTag(tray, "Need", {0, 38}, "5 EGGS: EGG CHANCE", 340);

    SceneObject* bingoTime = Make(canvas, "BingoTimePart", {kBingoTimeX, Layout::kTrayY});
    PlaceIn(bingoTime, Region::TrayRow);
    AddSprite(bingoTime, SpriteNames::Panel, kBingoTimeWidth, 70, kPanelDark, Depth::kHud);
    Button* chance = MakeButton(
        bingoTime, "BingoTimeBtn", {0, 0}, {kBingoTimeWidth - 10, ButtonStyle::kSecondaryHeight}, "BINGO!",
        [&c] { c.onClickTimeBingoBtn(); }, Color::Rgba8(230, 60, 140), Depth::kHud + 1, ButtonStyle::kSecondaryFont);
    c.BingoTimeBtn = chance;
    // The time and its back cover the button: button at kHud + 1, back at + 2, figures at + 3.
    // Hiding the label's object uncovers BINGO!, as the back is its child.
    c.BingoTimeLb = MakeLabel(bingoTime, "Time", {0, 0}, "03:00:00", 30, Color::White(), Depth::kHud + 3,
                              kBingoTimeWidth - 10, 40);
    MakeSprite(c.BingoTimeLb ? &c.BingoTimeLb->gameObject() : bingoTime, "Back", {0, 0}, SpriteNames::Panel,
               kBingoTimeWidth - 10, 60, Color::Rgba8(40, 30, 80), Depth::kHud + 2);
    needTag(bingoTime, "Need", {0, 36}, "BINGO CHANCE", kBingoTimeWidth);
    c.BingoTimePart = bingoTime;

    Button* diamond = MakeButton(
        canvas, "DiamondGameBtn", {kDiamondX, Layout::kTrayY}, {kDiamondSize, kDiamondSize}, "",
        [&c] {
            // The door is looked up on the tap and not when the button is made; without a door the
            // tap does nothing.
            if (c.diamondDoor) c.diamondDoor->onDiamondGameBtn();
        },
        Color::Rgba8(70, 170, 230), Depth::kHud + 1);
    MakeSprite(&diamond->gameObject(), "Icon", {0, 0}, SpriteNames::Diamond, 44, 44, Color::White(), Depth::kHud + 2);
    needTag(&diamond->gameObject(), "Need", {0, 36}, "20", 44);
    c.DiamondGameBtn = &diamond->gameObject();
    PlaceIn(c.DiamondGameBtn, Region::TrayRow);

    Button* freeCoins = MakeButton(
        canvas, "CoinAdvertisePart", {-300, Layout::kHistoryY + 80}, {110, 64}, "FREE",
        [&c] { c.showAdvertiseCoinAnyTime(); }, kGreen, Depth::kHud + 1, ButtonStyle::kSecondaryFont);
    c.CoinAdvertisePart = &freeCoins->gameObject();
    PlaceIn(c.CoinAdvertisePart, Region::History);

    // Out of coins: the way to more, by FREE or through the video offer.
    auto* guide = Make(canvas, "BrokeGuide")->AddComponent<BrokeGuide>();
    guide->table = &c;
    guide->freeCoins = c.CoinAdvertisePart;
    SceneObject* marker = Make(canvas, "BrokeHint", {-212, Layout::kHistoryY + 80});
    // The hand fills x from -244 to -180, right beside FREE's edge at -245, and the bubble begins
    // at -176.
    SceneObject* bubble = Make(marker, "Bubble", {186, 0});
    AddSprite(bubble, SpriteNames::PanelFrame, 300, 64, Color::Rgba8(255, 248, 225, 245), Depth::kHud + 3);
    MakeBoldLabel(bubble, "Text", {0, 0}, "Out of coins? Tap FREE", 24, Color::Rgba8(60, 30, 90), Depth::kHud + 4, 280,
                  40);
    SceneObject* hand = Make(marker, "Hand");
    AddSprite(hand, SpriteNames::Hand, 64, 64, Color::White(), Depth::kHud + 5)->depth = Depth::kHud + 5;
    hand->localEulerAngles = {0, 0, 90};
    PlaceIn(marker, Region::History);
    marker->SetActive(false);
    guide->marker = marker;
    // Starts at the same left edge as FREE, -355, and covers its place, so the two are not to be
    // shown together.
    Button* video = MakeButton(
        canvas, "BrokeVideoBtn", {-230, Layout::kHistoryY + 80}, {250, 64}, "GET FREE COINS",
        [guide] { guide->OpenVideoOffer(); }, kGreen, Depth::kHud + 1, ButtonStyle::kSecondaryFont);
    PlaceIn(&video->gameObject(), Region::History);
    video->gameObject().SetActive(false);
    guide->videoBtn = &video->gameObject();

    // Built without a click: the Help window does not exist yet, and BuildGame sets onClick once
    // it does.
    Button* help = MakeButton(canvas, "HelpButton", {300, Layout::kHistoryY + 80}, {64, 64}, "", nullptr,
                              Palette::kSecondary, Depth::kHud + 1);
    MakeSprite(&help->gameObject(), "Icon", {0, 0}, SpriteNames::Question, 40, 40, Color::White(), Depth::kHud + 2);
    c.HelpButton = &help->gameObject();
    PlaceIn(c.HelpButton, Region::History);
}

// A window over the table: while it is shown it holds everything behind it, dimmed.
SceneObject* windowFrame(SceneObject* canvas, std::string name, Vec2 size, std::string_view title, int depth,
                         std::function<void()> onClose, std::vector<Key> closeKeys) {
    // The 60 is the window's height above the middle in portrait; arrangeMenuBothWays adds the
    // same figure when it anchors the menu's parts to the screen, so the two belong together.
    SceneObject* w = Make(canvas, std::move(name), {0, 60});
    PlaceWindow(w, size.y);
    w->AddComponent<WindowFeel>();
    MakeModal(w, depth, std::move(onClose), std::move(closeKeys));
    // A soft shadow below and behind the frame lifts the window off the dimmed table.
    AddSprite(Make(w, "Shadow", {0, -18}), SpriteNames::Shadow, size.x + 64, size.y + 64, Color(0, 0, 0, 0.65f), depth);
    // Frame, Shadow and Title are found by these names when the menu is laid out for landscape.
    AddSprite(Make(w, "Frame"), SpriteNames::PanelFrame, size.x, size.y, kPanelMid, depth);
    MakeOutlinedLabel(w, "Title", {0, size.y * 0.5f - 44}, title, 40, kGold, depth + 1, size.x, 50,
                      Color::Rgba8(80, 30, 0));
    w->SetActive(false);
    return w;
}

void buildResultWindows(SceneObject* canvas, GeneralGameUIManager& c) {
    const int d = Depth::kWindow;
    // Space or Enter, the keys that started the round, close its result as OK does.
    SceneObject* total =
        windowFrame(canvas, "TotalResultWindow", {640, 720}, "RESULT", d, [&c] { c.onEndGame(); }, {Key::Start});
    // The row order is also the index into TotalResultEggs and equals that of sideTables, not the
    // circle the side labels follow.
    const char* games[4] = {"BingoLand", "Sugoroku", "RockCrush", "ColorBlast"};
    // Addresses of the controller's label fields, so the loop can fill them as it makes the rows.
    Label** labels[4] = {&c.BingoLandTotalLb, &c.SugorokuTotalLb, &c.RockCrushTotalLb, &c.ColorBlastTotalLb};
    for (int g = 0; g < 4; ++g) {
        SceneObject* row = Make(total, games[g], {0, 210 - 90.0f * static_cast<float>(g)});
        AddSprite(row, SpriteNames::Panel, 580, 76, kPanelDark, d + 1);
        MakeLabel(row, "Name", {-170, 0}, games[g], 28, Color::White(), d + 2, 220, 40)->align = TextAlign::Left;
        *labels[g] = valueLabel(row, "Value", {40, 0}, 32, kGold, d + 2, 160);
        for (int e = 0; e < 2; ++e) {
            SceneObject* egg = Make(row, "Egg" + std::to_string(e + 1), {180 + 66.0f * static_cast<float>(e), 0});
            c.TotalResultEggs[size_t(g)][size_t(e)] = AddSprite(egg, "", 46, 56, Color::White(), d + 2);
        }
    }
    SceneObject* sum = Make(total, "Total", {0, -160});
    MakeLabel(sum, "BetCaption", {-150, 30}, "STAKE", 22, Color::Rgba8(200, 190, 240), d + 1, 200, 28);
    c.ResultTotalBetLb = valueLabel(sum, "Bet", {-150, -10}, 36, Color::White(), d + 1);
    MakeLabel(sum, "WinCaption", {150, 30}, "TOTAL WIN", 22, Color::Rgba8(200, 190, 240), d + 1, 200, 28);
    c.ResultTotalLb = valueLabel(sum, "Win", {150, -10}, 44, kGold, d + 1, 240);
    MakeButton(
        total, "OKBtn", {0, -290}, {220, ButtonStyle::kPrimaryHeight}, "OK", [&c] { c.onEndGame(); }, kAccent, d + 1);
    c.TotalResultWindow = total;

    SceneObject* present = Make(canvas, "PresentPart", {0, Layout::kSideGameY});
    PlaceIn(present, Region::Board);
    AddSprite(present, SpriteNames::PanelFrame, 420, 300, kPanelMid, d);
    AddAlphaTween(present, 0, 1, 0.3f);
    GeneralGameUIManager::PresentParts& parts = c.presentParts;
    // The box, coins, diamonds and eggs all lie at the panel's centre and are left switched on;
    // whoever opens the present has to hide the ones that are not to be seen.
    SceneObject* box = Make(present, "Present");
    parts.Present = box;
    AddSprite(box, SpriteNames::Present, 160, 160, Color::White(), d + 1);
    Tween* wobble = AddScaleTween(box, 1.0f, 1.2f, 0.2f, TweenCurve::EaseInOut);
    wobble->style = TweenStyle::PingPong;
    SceneObject* coins = Make(present, "Coins");
    MakeSprite(coins, "Icon", {-70, 0}, SpriteNames::Coin, 90, 90, Color::White(), d + 1);
    parts.Coins = coins;
    parts.CoinsValue = valueLabel(coins, "Value", {50, 0}, 48, kGold, d + 2, 200);
    AddAlphaTween(coins, 0, 1, 0.3f);
    SceneObject* diamonds = Make(present, "Diamonds");
    MakeSprite(diamonds, "Icon", {-70, 0}, SpriteNames::Diamond, 90, 90, Color::White(), d + 1);
    parts.Diamonds = diamonds;
    parts.DiamondsValue = valueLabel(diamonds, "Value", {50, 0}, 48, Color::Rgba8(150, 230, 255), d + 2, 200);
    AddAlphaTween(diamonds, 0, 1, 0.3f);
    SceneObject* eggs = Make(present, "Eggs");
    parts.Eggs = eggs;
    parts.EggSprite = MakeSprite(eggs, "Egg", {0, 0}, Global::EGG_SPRITE_NAME[2], 110, 130, Color::White(), d + 1);
    AddAlphaTween(eggs, 0, 1, 0.3f);
    present->SetActive(false);
    c.PresentPart = present;
}

// A menu switch: a caption on the left, what is set on the right; the label that shows it.
Label* menuSwitch(SceneObject* menu, std::string name, float y, std::string_view caption,
                  std::function<void()> onClick, int d) {
    // The row as a whole is the button, so a tap on the caption or the value counts too. The value
    // starts empty; the caller keeps the returned label to fill it.
    SceneObject* row = Make(menu, std::move(name), {0, y});
    AddSprite(row, SpriteNames::Button, 400, 80, kBlueButton, d + 1);
    MakeLabel(row, "Label", {-60, 0}, caption, 28, Color::White(), d + 2, 250, 44)->align = TextAlign::Left;
    Label* value = MakeBoldLabel(row, "Value", {125, 0}, "", 28, kGold, d + 2, 120, 44);
    AddButton(row, std::move(onClick), {400, 80});
    return value;
}

// Where the platform can carry a file (the page), a row for the save between the other
// entries and BACK; the window grows by that row.
void buildSaveTransfer(SceneObject* canvas, SceneObject* menu, float rowY, int d, MainGameManager& profile) {
    auto* transfer = Make(canvas, "SaveTransfer")->AddComponent<SaveTransfer>();
    transfer->profile = &profile;
    // The offset of 125 to either side does more than set the place: arrangeMenuBothWays takes a
    // button off the middle for one of a pair.
    MakeButton(
        menu, "ExportSaveBtn", {-125, rowY}, {230, ButtonStyle::kPrimaryHeight}, "Export save",
        [transfer] { transfer->Export(); }, Palette::kSecondary, d + 1);
    MakeButton(
        menu, "ImportSaveBtn", {125, rowY}, {230, ButtonStyle::kPrimaryHeight}, "Import save",
        [transfer] { transfer->Import(); }, Palette::kSecondary, d + 1);
    // Ten steps above the menu, so the notice covers the window it was opened from.
    const int nd = d + 10;
    SceneObject* notice = windowFrame(
        canvas, "SaveFileNotice", {620, 420}, "IMPORT SAVE", nd, [transfer] { transfer->CloseNotice(); }, kCloseKeys);
    MakeLabel(notice, "Text", {0, 50}, "", 26, Color::White(), nd + 1, 560, 110);
    MakeLabel(notice, "Hint", {0, -40}, "Nothing was changed.", 26, Color::Rgba8(200, 190, 240), nd + 1, 560, 40);
    MakeButton(
        notice, "OKBtn", {0, -130}, {220, ButtonStyle::kPrimaryHeight}, "OK", [transfer] { transfer->CloseNotice(); },
        kAccent, nd + 1);
    transfer->notice = notice;
}

// On a landscape screen the menu's rows stand in two columns, a pair of buttons on one line and
// BACK below them: each row keeps a thumb's height on a phone turned sideways.
void arrangeMenuBothWays(SceneObject* menu, Vec2 tallSize) {
    // The menu's children are sorted by their traits: one with a Button is a row, the name OKBtn
    // means BACK, an x other than 0 means one of a pair, and the rest are single rows. Within a
    // group they keep the order of the children.
    std::vector<SceneObject*> singles, pairs, back;
    for (const auto& child : menu->children()) {
        SceneObject* o = child.get();
        if (!o->GetComponent<Button>()) continue;
        if (o->name == "OKBtn")
            back.push_back(o);
        else if (o->localPosition.x != 0)
            pairs.push_back(o);
        else
            singles.push_back(o);
    }
    constexpr float kPitch = 96, kColumnX = 215;
    // Rounded up, so the left column takes the odd row: five singles give three on the left and
    // two on the right.
    const size_t perColumn = (singles.size() + 1) / 2;
    // The pairs share one line below the columns. With five singles and a pair that makes 4 lines,
    // a window 150 + 384 + 110 = 644 high and a first row at y = 202.
    const float lines = static_cast<float>(perColumn) + (pairs.empty() ? 0.0f : 1.0f);
    const Vec2 wide{860, 150 + lines * kPitch + 110};
    const float top = wide.y / 2 - 120;
    // Gives a part an anchor to the screen's middle for both orientations and places it at once
    // for the present one. The positions are therefore counted from the screen and not from the
    // window, which is why the portrait figures add the window's 60.
    auto place = [](SceneObject* o, Vec2 tall, Vec2 sideways) {
        auto* a = o->AddComponent<Anchor>();
        a->portrait = {{0.5f, 0.5f}, {}, tall};
        a->landscape = {{0.5f, 0.5f}, {}, sideways};
        a->Place(o->world().GetScreen());
    };
    // In portrait the window stands 60 units above the middle.
    for (size_t i = 0; i < singles.size(); ++i) {
        SceneObject* o = singles[i];
        const float column = i < perColumn ? -kColumnX : kColumnX;
        const float row = static_cast<float>(i < perColumn ? i : i - perColumn);
        // The first position keeps the row where it was in portrait; the second gives its column
        // and line. With five singles, index 3 opens the right column at the top.
        place(o, {o->localPosition.x, 60 + o->localPosition.y}, {column, top - row * kPitch});
    }
    for (SceneObject* o : pairs)
        place(o, {o->localPosition.x, 60 + o->localPosition.y},
              {o->localPosition.x, top - static_cast<float>(perColumn) * kPitch});
    for (SceneObject* o : back) place(o, {0, 60 + o->localPosition.y}, {0, -wide.y / 2 + 70});
    // The frame, its shadow and the title take the arrangement's shape.
    for (const char* part : {"Frame", "Shadow", "Title"}) {
        SceneObject* o = menu->Find(part);
        auto* w = o ? o->GetComponent<Widget>() : nullptr;
        if (!w) continue;
        const Vec2 grow = std::string_view(part) == "Shadow" ? Vec2{64, 64} : Vec2{0, 0};
        auto* a = o->AddComponent<Anchor>();
        const Vec2 at{o->localPosition.x, o->localPosition.y};
        const bool title = std::string_view(part) == "Title";
        a->portrait = {{0.5f, 0.5f}, {}, {at.x, 60 + at.y}};
        a->landscape = {{0.5f, 0.5f}, {}, {at.x, title ? wide.y / 2 - 44 : at.y}};
        // Runs on later placings too, so it captures copies and not references to this function's
        // locals. The title only moves; the frame and the shadow also take the size of the
        // orientation, the shadow with its 64 on top.
        a->onPlaced = [w, title, grow, tallSize, wide](SceneObject& self, float) {
            if (title) return;
            const Vec2 size = self.world().GetScreen().Landscape() ? wide : tallSize;
            w->width = size.x + grow.x;
            w->height = size.y + grow.y;
        };
        a->Place(o->world().GetScreen());
    }
    if (auto* a = menu->GetComponent<Anchor>()) {
        // The window's own anchor was set up for the tall shape, so its landscape extent is
        // replaced by the wide height plus 40 and it is placed again.
        a->landscape.extent = {0, wide.y + 40};
        a->Place(menu->world().GetScreen());
    }
}

void buildMenu(SceneObject* canvas, GeneralGameUIManager& c) {
    // Twenty steps above the result windows, so the menu and its own notices, at d + 5 and d + 10,
    // lie over them.
    const int d = Depth::kWindow + 20;
    const bool vibrates = Services::Haptics().Available();
    const bool carries = Services::Carrier() != nullptr;
    // Rows a thumb apart from the top; the vibration switch only where the device vibrates, the
    // save's row only where the platform can carry a file.
    constexpr float kRowPitch = 96;
    // Without either optional row the window is 794 high and the rows stand at 267, 171, 75, -21
    // and -117, with BACK at -233. An optional row adds its 96 to the height, so the margins at
    // top and bottom stay the same.
    const float height = 794 + (vibrates ? kRowPitch : 0.0f) + (carries ? kRowPitch : 0.0f);
    float y = height / 2 - 130;
    // Hands out the current height and moves on to the next, so the order of the calls is the
    // order on screen. Call it once for a row.
    const auto nextRow = [&y] { return std::exchange(y, y - kRowPitch); };
    SceneObject* menu = windowFrame(
        canvas, "MenuWindow", {520, height}, "MENU", d, [&c] { c.onClickMenuOKBtn(); }, kCloseKeys);
    SceneObject* sound = Make(menu, "MenuSndBtn", {0, nextRow()});
    AddSprite(sound, SpriteNames::Button, 400, 80, kBlueButton, d + 1);
    auto* icon = Make(sound, "Icon", {-140, 0})->AddComponent<TextureWidget>();
    icon->textureName = c.MenuSndTextures[1];
    icon->width = icon->height = 56;
    icon->depth = d + 2;
    MakeLabel(sound, "Label", {30, 0}, "SOUND", 28, Color::White(), d + 2, 250, 44);
    AddButton(sound, [&c] { c.onClickMenuSound(); }, {400, 80});
    c.MenuSndBtn = icon;
    c.MenuLanguageLb = menuSwitch(menu, "LanguageBtn", nextRow(), "LANGUAGE", [&c] { c.onClickMenuLanguage(); }, d);
    // Wider than the other switches' values; the shift from 125 to 110 keeps its right edge at 185
    // like theirs.
    c.MenuLanguageLb->width = 150;
    c.MenuLanguageLb->gameObject().localPosition.x = 110;
    // Without vibration MenuVibrationLb is not set here, so code that uses it has to allow for
    // that.
    if (vibrates)
        c.MenuVibrationLb =
            menuSwitch(menu, "VibrationBtn", nextRow(), "VIBRATION", [&c] { c.onClickMenuVibration(); }, d);
    c.MenuMotionLb =
        menuSwitch(menu, "ReduceMotionBtn", nextRow(), "REDUCE MOTION", [&c] { c.onClickMenuReduceMotion(); }, d);
    MakeButton(
        menu, "SupportBtn", {0, nextRow()}, {400, 80}, "SUPPORT", [&c] { c.onClickMenuSupport(); },
        Palette::kSecondary, d + 1);
    MakeButton(
        menu, "BugReportBtn", {0, nextRow()}, {400, 80}, "REPORT A BUG", [&c] { c.onClickMenuBugReport(); },
        Palette::kSecondary, d + 1);
    if (carries) buildSaveTransfer(canvas, menu, nextRow(), d, c.profile());
    MakeButton(
        menu, "OKBtn", {0, nextRow() - 20}, {220, ButtonStyle::kPrimaryHeight}, "BACK", [&c] { c.onClickMenuOKBtn(); },
        kAccent, d + 1);
    // Has to come after the last row: it sorts the children the menu has at this moment, and a row
    // added later would get no landscape place.
    arrangeMenuBothWays(menu, {520, height});
    c.MenuWindow = menu;

    // A window of its own over the menu, so the address stays up until the player closes it.
    const int nd = d + 10;
    auto* link = Make(canvas, "SupportLink")->AddComponent<SupportLink>();
    // The value is taken over now, so supportUrl has to be set before the menu is built, as
    // BuildGame does.
    link->url = c.supportUrl;
    SceneObject* notice = windowFrame(
        canvas, "SupportNotice", {600, 420}, "SUPPORT", nd, [link] { link->CloseNotice(); }, kCloseKeys);
    MakeLabel(notice, "Text", {0, 80}, "No web browser could be opened.", 28, Color::White(), nd + 1, 560, 40);
    MakeLabel(notice, "Hint", {0, 35}, "Visit this address for help:", 28, Color::White(), nd + 1, 560, 40);
    MakeLabel(notice, "Address", {0, -25}, "", Type::kBody, kGold, nd + 1, 570, 44);
    MakeButton(
        notice, "OKBtn", {0, -130}, {220, ButtonStyle::kPrimaryHeight}, "OK", [link] { link->CloseNotice(); }, kAccent,
        nd + 1);
    link->notice = notice;
    c.SupportNotice = notice;
    c.supportLink = link;

    // REPORT A BUG: what a useful report says, then the support page to send it from.
    SceneObject* bug = windowFrame(
        canvas, "BugReportWindow", {600, 520}, "REPORT A BUG", d + 5, [&c] { c.closeBugReport(); }, kCloseKeys);
    // This window sits at d + 5, over the menu and under the support notice at d + 10, which can
    // therefore open on top of it.
    MakeLabel(bug, "Text", {0, 130}, "Tell us what you did,", 28, Color::White(), d + 6, 560, 40);
    MakeLabel(bug, "Text2", {0, 88}, "what you saw and what you expected.", 28, Color::White(), d + 6, 560, 40);
    MakeLabel(bug, "Version", {0, 30}, "Version " EGGSPIN_VERSION, 24, Color::Rgba8(200, 190, 240), d + 6, 560, 34);
    MakeButton(
        bug, "SendBtn", {0, -60}, {400, 80}, "OPEN THE REPORT PAGE", [&c] { c.onClickBugReportSend(); },
        Palette::kSecondary, d + 6);
    MakeButton(
        bug, "OKBtn", {0, -170}, {220, ButtonStyle::kPrimaryHeight}, "BACK", [&c] { c.closeBugReport(); }, kAccent,
        d + 6);
    c.BugReportWindow = bug;
}

void buildOffers(SceneObject* canvas, GeneralGameUIManager& c) {
    const int d = Depth::kWindow + 40;
    // One sparkle for all four rings; each ring copies it fifty times.
    SceneObject* sparkle = Make(&canvas->world().Templates(), "Sparkle");
    auto* star = sparkle->AddComponent<TextureWidget>();
    star->textureName = std::string(SpriteNames::Star);
    star->width = star->height = 100;
    // Alpha 0: a copy starts invisible until its ring gives it some.
    star->color = Color::Rgba8(255, 255, 255, 0);

    // The four offers differ in name, words and icon but share the same two callbacks, which are
    // not told the prize. Which offer is open is therefore for the controller to know.
    auto offer = [&](std::string name, std::string_view title, std::string_view text, std::string_view icon) {
        SceneObject* w = windowFrame(
            canvas, std::move(name), {560, 640}, title, d, [&c] { c.closeAdvertiseWindow(); }, kCloseKeys);
        SceneObject* prize = Make(w, "Prize", {0, 130});
        AddSprite(prize, SpriteNames::Glow, 170, 170, Color::Rgba8(255, 230, 140, 160), d + 1);
        MakeSprite(prize, "Icon", {0, 0}, icon, 100, 100, Color::White(), d + 2);
        auto* ring = Make(prize, "Effect")->AddComponent<AdvertiseEffect>();
        ring->effectTemplate = sparkle;
        ring->baseDepth = d;
        MakeLabel(w, "Text", {0, -20}, text, 28, Color::White(), d + 1, 500, 100);
        MakeButton(
            w, "OKBtn", {0, -130}, {300, ButtonStyle::kPrimaryHeight}, "WATCH VIDEO",
            [&c] { c.showGoogleAdvertisement(); }, kGreen, d + 1);
        MakeLabel(w, "Explain", {0, -205}, "No video is ready yet.", Type::kBody, Color::Rgba8(255, 200, 200), d + 1, 500, 30);
        MakeCloseButton(w, "CloseBtn", {240, 280}, 64, [&c] { c.closeAdvertiseWindow(); }, Palette::kStop, d + 2);
        return w;
    };
    c.AdvertiseCoin = offer("AdvertiseCoin", "FREE COINS", "Watch a short video\nand get 50 coins.", SpriteNames::Coin);
    c.AdvertiseJackpot = offer("AdvertiseJackpot", "BONUS EGG", "Watch a short video\nand get a bonus egg.",
                               Global::EGG_SPRITE_NAME[Global::EGG_Lv1]);
    c.AdvertiseEggchance =
        offer("AdvertiseEggchance", "3 MORE BALLS", "Watch a short video\nfor three more balls.", SpriteNames::Ball);
    c.AdvertiseBingochance =
        offer("AdvertiseBingochance", "5 MORE BALLS", "Watch a short video\nfor five more balls.", SpriteNames::Ball);

    // The playing video covers everything, the offers included.
    BuildVideoOverlay(canvas);
}

}  // namespace

// A chance game's table and its door, which sits on the round's object so that
// hiding the table cannot cut the door's sequences short.
template <class Door, class Table>
Door* addDoor(GeneralGameUIManager& c, int32_t gameID, Table* table) {
    // gameID is the index in both doors and SubGames, so it must be within both, and a second door
    // with the same ID would replace the first one's entries.
    auto* door = c.gameObject().AddComponent<Door>();
    door->host = &c;
    door->table = table;
    c.doors[size_t(gameID)] = door;
    c.SubGames[size_t(gameID)] = &table->gameObject();
    return door;
}

// The three pointers it returns are the way into the finished scene. taps is passed on to
// BuildHelp only.
GameScene BuildGame(World& world, bool taps) {
    GameScene out;
    // The profile is found (or made) first, so it loads before the controller starts.
    SceneObject* profileHolder = world.CreateObject("(singleton) MainGameManager");
    auto* profile = profileHolder->AddComponent<MainGameManager>();

    SceneObject* table = world.CreateObject("Table");
    auto* mats = table->AddComponent<SceneMaterials>();
    SceneObject* canvas = world.CreateObject("UI Root");
    AddSprite(canvas, SpriteNames::Panel, Layout::kWidth, Layout::kHeight, Color::Rgba8(24, 16, 52),
              Depth::kBackground);
    FillScreen(canvas);

    SceneObject* controllerObject = Make(canvas, "GeneralGameUIManager");
    auto* c = controllerObject->AddComponent<GeneralGameUIManager>();
    c->attachProfile(*profile);
    c->supportUrl = EGGSPIN_SUPPORT_URL;
    c->bgAudioSource = controllerObject->AddComponent<AudioSource>();
    c->effAudioSource = controllerObject->AddComponent<AudioSource>();

    buildDisk(world, table, *c, *mats);
    buildLedBoard(table, *mats, *c);
    buildHeader(canvas, *c);
    buildDiskView(canvas, table);
    buildHistory(canvas, *c);

    // Side games sit in the selector's list items.
    SceneObject* games = Make(canvas, "SubGames", {0, Layout::kSideGameY});
    PlaceIn(games, Region::Board)->onPlaced = [](SceneObject& o, float) {
        // The side games beside the one in front stay off the screen, however wide it is.
        auto* list = o.GetComponentInChildren<ScrollList>();
        // The area is tied to its region before BuildSelector runs, so an early call may find no
        // list yet; such a call changes nothing.
        if (!list) return;
        const Screen& screen = o.world().GetScreen();
        const float reach = std::fabs(o.WorldPosition().x) + screen.size.x / 2 + Layout::kSideGameWidth / 2 - 10;
        // One cell is the distance to the neighbouring game. It has to cover how far the area
        // stands off the middle, on whichever side, hence fabs, plus half the screen and half a
        // game; max keeps it from shrinking below Selector::kCellSize on a narrow screen.
        list->SetCellSize(std::max(Selector::kCellSize, reach));
    };
    // The selector supplies the four parent objects, such as BingoLandObj, that the side tables
    // below are built into.
    NormalGameManager* selector = BuildSelector(games);
    c->attachSelector(*selector);
    c->SubGames[Global::GEME_NORMAL] = &selector->gameObject();
    BingoLandUIManager* bingoLand = BuildBingoLandTable(selector->BingoLandObj, *c);
    c->SubGames[Global::GEME_BINGOLAND] = &bingoLand->gameObject();
    SugorokuUIManager* sugoroku = BuildSugorokuTable(selector->SugorokuObj, *c);
    c->SubGames[Global::GEME_SUGOROKU] = &sugoroku->gameObject();
    RockCrushUIManager* rockCrush = BuildRockCrushTable(selector->RockCrushObj, *c);
    c->SubGames[Global::GEME_ROCKCRUSH] = &rockCrush->gameObject();
    ColorBlastUIManager* colorBlast = BuildColorBlastTable(selector->ColorBlastObj, *c);
    c->SubGames[Global::GEME_COLORBLAST] = &colorBlast->gameObject();
    // BingoLand must stay at index 0: the feel layer casts sideTables[0] to BingoLandUIManager for
    // its lines and corner.
    c->sideTables = {bingoLand, sugoroku, rockCrush, colorBlast};
    c->rockCrush = rockCrush;
    c->colorBlast = colorBlast;
    buildSideLabels(*selector, *c);
    // Needs the finished BingoLand table, because it collects the corner buttons on the spot.
    holdSelectorWhileCornersTurn(*selector, *bingoLand);

    // Chance-game tables fill the same area; their doors sit on the round's object.
    c->levelUpDoor = addDoor<LevelUpDoor>(*c, Global::GEME_SUB_LEVELUP, BuildLevelUpTable(games, *c));
    // The chance tables hang under games, beside the selector and not inside it, so the selector
    // can be hidden while one of them is shown.
    c->eggChanceDoor = addDoor<EggChanceDoor>(*c, Global::GEME_SUB_EGGCHANCE, BuildEggChanceTable(games, *c));
    c->jackPotDoor = addDoor<JackPotDoor>(*c, Global::GEME_SUB_JACKPOT, BuildJackPotTable(games, *c));
    c->diamondDoor = addDoor<DiamondDoor>(*c, Global::GEME_SUB_DIAMOND, BuildDiamondTable(games, *c));
    c->bingoChanceDoor = addDoor<BingoChanceDoor>(*c, Global::GEME_BINGOCHANCE, BuildBingoChanceTable(games, *c));

    buildBetWindows(canvas, *c);
    buildTray(canvas, *c);
    buildCaptions(canvas, *c);
    buildResultWindows(canvas, *c);

    // Set on the template, so balls copied later carry the profile; the time-out popup follows
    // below in the same way as soon as it exists.
    if (auto* ball = c->BallItem ? c->BallItem->GetComponent<BallAction>() : nullptr) ball->profile = profile;
    FastButton* fast = BuildFastButton(canvas);
    c->fastButton = fast;
    // Fast mode is in force only during the ball waves: until the first round shows
    // the speed button, an unseen tap on it must not double the betting table's clock.
    fast->canPushButton = false;
    TimeOut* timeOut = BuildTimeOut(canvas);
    if (auto* ball = c->BallItem ? c->BallItem->GetComponent<BallAction>() : nullptr) ball->timeOutPopup = timeOut;
    BuildSaveNotice(canvas);
    Help* help = BuildHelp(canvas, taps);
    // Completes the button that buildTray made without a click. HelpButton is used directly here,
    // so buildTray has to come first.
    if (auto* b = c->HelpButton->GetComponent<Button>()) b->onClick = [help] { help->ShowHelp(); };
    c->bettingError = BuildBettingError(canvas);
    auto* keys = controllerObject->AddComponent<KeyboardShortcuts>();
    keys->controller = c;
    keys->help = help;
    keys->fastButton = &fast->gameObject();
    // Searched by name at any depth under the selector; ruleButton stays unset when there is no
    // selector.
    if (c->selector) keys->ruleButton = c->selector->gameObject().FindDeep("RuleBtn");
    buildMenu(canvas, *c);
    buildOffers(canvas, *c);
    BuildModalBackdrop(canvas);
    // Last, because it reads finished parts: the header's labels, StartBtn, BetWindow, the result
    // window's eggs and BingoLand's arrows.
    BuildFeel(canvas, *c);

    out.canvas = canvas;
    out.table = table;
    out.controller = c;
    return out;
}

}  // namespace eggspin::scene
