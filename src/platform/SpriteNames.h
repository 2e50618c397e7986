#pragma once
// Sprite names the procedural atlas draws: the game's scene uses them and the
// drawing code paints them. A widget's colour tints its sprite.
#include <array>
#include <string_view>

namespace eggspin::SpriteNames {

// The egg kinds in order (Global::EGG_WHITE .. EGG_Lv10), the jackpot's gems and
// ColorBlast's pieces and bombs.
inline constexpr std::array<std::string_view, 14> Eggs = {"egg_white", "egg_brown", "egg_silver", "egg_gold", "egg_Lv1",
                                                          "egg_Lv2",   "egg_Lv3",   "egg_Lv4",    "egg_Lv5",  "egg_Lv6",
                                                          "egg_Lv7",   "egg_Lv8",   "egg_Lv9",    "egg_Lv10"};
inline constexpr std::array<std::string_view, 5> JackpotItems = {
    "jackpot_black_item", "jackpot_white_item", "jackpot_blue_item", "jackpot_green_item", "jackpot_red_item"};
inline constexpr std::array<std::string_view, 7> ColorBlastItems = {
    "cb_item_blue", "cb_item_green", "cb_item_purple", "cb_item_red", "cb_item_yellow", "cb_bomb_nor", "cb_bomb_spe"};

// Generic shapes.
inline constexpr std::string_view Panel = "ui_panel";       // rounded rectangle
inline constexpr std::string_view PanelFrame = "ui_frame";  // rounded rectangle with a rim
inline constexpr std::string_view Button = "ui_button";     // glossy rounded button
inline constexpr std::string_view Circle = "ui_circle";
inline constexpr std::string_view Ring = "ui_ring";
inline constexpr std::string_view Star = "ui_star";
inline constexpr std::string_view Glow = "ui_glow";      // soft round light
inline constexpr std::string_view Shadow = "ui_shadow";  // soft-edged rounded rectangle, for shadows
// The disk's number panel in each of its states (white, for the state's colour to tint); a
// legend shows the same marks as the disk.
inline constexpr std::string_view DiskPanel = "disk_panel";
inline constexpr std::string_view DiskPanelLit = "disk_panel_lit";        // a bright rim
inline constexpr std::string_view DiskPanelHit = "disk_panel_hit";        // striped
inline constexpr std::string_view DiskPanelGoal = "disk_panel_goal";      // ringed
inline constexpr std::string_view DiskPanelDotted = "disk_panel_dotted";  // dotted
inline constexpr std::string_view ArrowUp = "ui_arrow_up";
inline constexpr std::string_view ArrowDown = "ui_arrow_down";
inline constexpr std::string_view ArrowLeft = "ui_arrow_left";
inline constexpr std::string_view ArrowRight = "ui_arrow_right";
inline constexpr std::string_view Lock = "ui_lock";
inline constexpr std::string_view Hand = "ui_hand";
inline constexpr std::string_view Speaker = "ui_speaker";
inline constexpr std::string_view SpeakerOff = "ui_speaker_off";
inline constexpr std::string_view Gear = "ui_gear";
inline constexpr std::string_view Question = "ui_question";
inline constexpr std::string_view Close = "ui_close";
inline constexpr std::string_view Fast = "ui_fast";  // double-arrow speed icon

// Money and items.
inline constexpr std::string_view Coin = "coin";
inline constexpr std::string_view Diamond = "diamond";
inline constexpr std::string_view Ball = "ball";
inline constexpr std::string_view Rock = "rock";
inline constexpr std::string_view RcCoin = "rc_coin";
inline constexpr std::string_view RcBomb = "rc_bomb";
inline constexpr std::string_view RcRocket = "rc_rocket";
inline constexpr std::string_view RcPresent = "rc_present";
inline constexpr std::string_view Bulldozer = "bulldozer";
inline constexpr std::string_view Bus = "bus";
inline constexpr std::string_view Bubble = "bubble";
inline constexpr std::string_view Present = "present";
inline constexpr std::string_view Square = "track_square";  // Sugoroku square

}  // namespace eggspin::SpriteNames
