#pragma once
// Every sprite the procedural atlas can draw: its name, texture size, how it
// stretches (nine-slice border), how it fills, and the painter that draws it.
#include <span>
#include <string_view>

#include "app/draw/SpriteCanvas.h"
#include "platform/SpriteNames.h"

namespace eggspin {

enum class SpriteFillStyle { Horizontal, Radial };

struct SpriteRecipe {
    std::string_view name;
    int width;
    int height;
    int slicePx;       // nine-slice border in texture pixels; 0 = stretched whole
    float sliceUnits;  // size of that border on the canvas
    SpriteFillStyle fill;
    void (*paint)(SpriteCanvas&, int variant);
    int variant;
};

class SpriteArt {
public:
    // Shapes the table camera draws, under names no scene uses.
    static constexpr std::string_view kTableBox = "__table_box";
    // The number panels, which legends on the canvas show too.
    static constexpr std::string_view kTablePanel = SpriteNames::DiskPanel;
    static constexpr std::string_view kTablePanelLit = SpriteNames::DiskPanelLit;
    static constexpr std::string_view kTablePanelHit = SpriteNames::DiskPanelHit;
    static constexpr std::string_view kTablePanelGoal = SpriteNames::DiskPanelGoal;
    static constexpr std::string_view kTablePanelDotted = SpriteNames::DiskPanelDotted;
    static constexpr std::string_view kTableDisk = "__table_disk";
    static constexpr std::string_view kTableRing = "__table_ring";
    static constexpr std::string_view kTableSphere = "__table_sphere";
    static constexpr std::string_view kTableShadow = "__table_shadow";
    static constexpr std::string_view kGlowLine = "__glow_line";
    // What an unknown sprite name shows: a rounded rectangle the widget colour tints.
    static constexpr std::string_view kFallback = "__fallback";

    static std::span<const SpriteRecipe> All();
    static const SpriteRecipe* Find(std::string_view name);
    static RgbaImage Paint(const SpriteRecipe& recipe);
};

}  // namespace eggspin
