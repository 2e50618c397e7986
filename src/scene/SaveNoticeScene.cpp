#include "scene/SaveNoticeScene.h"

#include "platform/SceneOps.h"
#include "platform/SpriteNames.h"
#include "scene/SceneBuilder.h"
#include "table/SaveNotice.h"

namespace eggspin::scene {

namespace {
// Just below the header, over the rim of the disk: in sight on every screen, clear of the
// buttons. Above every window, so no window's dimming hides it.
constexpr Vec2 kPlace{0, Layout::kHeaderY - 56};
constexpr int kDepth = Depth::kPopup + 50;
constexpr float kBandWidth = 710;
constexpr float kBandHeight = 52;
const Color kBand = Color::Rgba8(176, 28, 36, 240);
const Color kRim = Color::Rgba8(255, 214, 90);
}  // namespace

SaveNotice* BuildSaveNotice(SceneObject* canvas) {
    SceneObject* o = Make(canvas, "SaveNotice");
    SceneObject* notice = Make(o, "NoticeObj", kPlace);
    PlaceIn(notice, Region::Header);
    AddSprite(notice, SpriteNames::Panel, kBandWidth + 6, kBandHeight + 6, kRim, kDepth);
    MakeSprite(notice, "Band", {0, 0}, SpriteNames::Panel, kBandWidth, kBandHeight, kBand, kDepth + 1);
    // A warning mark at the left end of the band.
    MakeSprite(notice, "Mark", {-kBandWidth / 2 + 26, 0}, SpriteNames::Circle, 34, 34, kRim, kDepth + 2);
    MakeBoldLabel(notice, "MarkText", {-kBandWidth / 2 + 26, 1}, "!", 28, kBand, kDepth + 3, 34, 34);
    Label* text = MakeBoldLabel(notice, "Text", {20, 0}, "", SaveNotice::kFontSize, Color::White(), kDepth + 2,
                                SaveNotice::kTextWidth, kBandHeight);
    Hide(notice);

    auto* saveNotice = o->AddComponent<SaveNotice>();
    saveNotice->noticeObj = notice;
    saveNotice->textLb = text;
    return saveNotice;
}

}  // namespace eggspin::scene
