#pragma once
// The one look the table and every chance game share: palette, type scale and buttons.
// A board may tint its own backdrop, but gold, text, buttons and sizes come from here.
#include "platform/Math.h"

namespace eggspin::scene {

namespace Palette {
inline constexpr Color kText = Color::White();
inline constexpr Color kGold = Color::Rgba8(255, 214, 64);      // coins, prizes, headings
inline constexpr Color kAccent = Color::Rgba8(255, 120, 60);    // the one call to act: START, OK
inline constexpr Color kPrimary = Color::Rgba8(60, 140, 230);   // ordinary buttons
inline constexpr Color kSecondary = Color::Rgba8(90, 80, 150);  // menu, help, quiet choices
inline constexpr Color kGo = Color::Rgba8(60, 190, 110);        // play on, watch, continue
inline constexpr Color kStop = Color::Rgba8(220, 70, 70);       // give up, close
inline constexpr Color kTake = Color::Rgba8(240, 150, 40);      // take what is won
inline constexpr Color kPanel = Color::Rgba8(18, 26, 60, 230);  // boards' inner panels
inline constexpr Color kWindow = Color::Rgba8(30, 40, 70);      // windows over the table: nothing shows through
inline constexpr Color kPlate = Color::Rgba8(20, 10, 40, 220);  // flash captions' plates
}  // namespace Palette

// Font sizes in canvas units.
namespace Type {
inline constexpr int kTitle = 48;    // a notice's or window's name
inline constexpr int kHeading = 34;  // a board's name and its step's call
inline constexpr int kBody = 28;     // rules and hints: 14 CSS px on the narrowest phone
inline constexpr int kNote = 28;     // the one sentence under a notice's title
inline constexpr int kCaption = 24;  // small captions over values
// No text is drawn smaller: 12 CSS px on a 360 px phone, and on a landscape phone whose
// left column is scaled to 0.9 to fit beside the boards.
inline constexpr int kLeast = 25;
inline constexpr int kFigure = 36;   // counts and prizes that must be read at a glance
}  // namespace Type

namespace ButtonStyle {
inline constexpr float kPrimaryHeight = 80;    // window and board actions
inline constexpr float kSecondaryHeight = 64;  // small and icon buttons
inline constexpr int kPrimaryFont = 30;
inline constexpr int kSecondaryFont = 26;
}  // namespace ButtonStyle

}  // namespace eggspin::scene
