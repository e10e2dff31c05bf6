#pragma once
// The game's colours, in one place so both scenes and the renderer agree. A calm night-teal
// ground with warm paper cells: letter cells read as paper, clue cells sink into the ground,
// the selection glows amber. Scene builders take every colour from here; the renderer adds
// only shading (shadows, pressed and disabled looks) derived from these.

#include <string_view>

#include "platform/ui/Color.h"

namespace zr {

using Rgba = Color;  // the widgets' colour type

namespace palette {

// Grounds
inline constexpr Rgba Background{16, 40, 58};     // the screen behind everything
inline constexpr Rgba BackgroundDeep{9, 26, 40};  // bottom of the background's fall-off
inline constexpr Rgba Panel{27, 62, 86};          // cards, bars, the clue panel
inline constexpr Rgba PanelRaised{38, 80, 108};   // a panel on a panel (answer slots strip)
inline constexpr Rgba Overlay{6, 16, 26, 190};    // dims the screen under a modal panel
inline constexpr Rgba Shadow{0, 0, 0, 80};

// The board
inline constexpr Rgba LetterCell{251, 246, 234};  // NormalColor of the board
inline constexpr Rgba LetterText{30, 38, 52};     // letters in cells
inline constexpr Rgba ClueCell{21, 51, 72};       // cells that never hold a letter
inline constexpr Rgba ClueMark{86, 140, 168};     // the small mark drawn in a clue cell
inline constexpr Rgba Selected{255, 196, 77};     // SelectedColor of the board
inline constexpr Rgba GridLine{12, 32, 47};       // gap between cells

// Text
inline constexpr Rgba Text{241, 245, 248};       // on Background and Panel
inline constexpr Rgba TextMuted{156, 184, 202};  // captions, secondary lines
inline constexpr Rgba TextOnAccent{255, 255, 255};

// Controls
inline constexpr Rgba Accent{255, 122, 89};      // the main action (play, next)
inline constexpr Rgba AccentSoft{46, 190, 178};  // secondary actions (modes, tools)
inline constexpr Rgba ButtonFace{44, 92, 122};   // plain buttons on a panel
inline constexpr Rgba Disabled{96, 116, 130};
inline constexpr Rgba KeyFace{236, 240, 243};  // on-screen keyboard keys
inline constexpr Rgba KeyText{30, 38, 52};
inline constexpr Rgba KeyDelete{255, 148, 120};  // the delete key
inline constexpr Rgba SliderTrack{14, 34, 50};
inline constexpr Rgba SliderFill{46, 190, 178};

// Outcomes
inline constexpr Rgba Success{72, 199, 116};
inline constexpr Rgba Error{232, 72, 85};

}  // namespace palette

// Sprite names the renderer draws itself, tinted by the image's colour. Surfaces take their
// look from the name; icons are drawn in the image's colour inside its rectangle (keep them
// square). An empty name is a flat fill with the image's corner radius.
namespace sprite {

// Surfaces
inline constexpr std::string_view Panel = "panel";    // card: soft shadow, faint top light
inline constexpr std::string_view Tile = "tile";      // letter cell: paper tile with a lip
inline constexpr std::string_view Clue = "clue";      // clue cell: sunk, with a small mark
inline constexpr std::string_view Key = "key";        // keyboard key: tile that goes down
inline constexpr std::string_view Button = "button";  // raised button with a pressed look
inline constexpr std::string_view Pill = "pill";      // fully rounded button or badge
inline constexpr std::string_view Slot = "slot";      // sunk strip (answer slots, fields)

// Icons
inline constexpr std::string_view SoundOn = "sound on";
inline constexpr std::string_view SoundOff = "sound off";
inline constexpr std::string_view Home = "home";
inline constexpr std::string_view Next = "next";          // arrow to the right
inline constexpr std::string_view Previous = "previous";  // arrow to the left
inline constexpr std::string_view Play = "play";
inline constexpr std::string_view Star = "star";
inline constexpr std::string_view Help = "help";      // light bulb: the hint
inline constexpr std::string_view Move = "move";      // four arrows: move mode
inline constexpr std::string_view Write = "write";    // pencil: write mode
inline constexpr std::string_view Delete = "delete";  // backspace key
inline constexpr std::string_view Close = "close";
inline constexpr std::string_view Share = "share";
inline constexpr std::string_view User = "user";
inline constexpr std::string_view Check = "check";
inline constexpr std::string_view More = "more";  // three dots
inline constexpr std::string_view Quit = "quit";  // power sign
inline constexpr std::string_view Download = "download";
inline constexpr std::string_view Lock = "lock";
inline constexpr std::string_view Calendar = "calendar";  // today's grid
inline constexpr std::string_view Shuffle = "shuffle";    // random grid
inline constexpr std::string_view Apps = "apps";          // four tiles: our other games
inline constexpr std::string_view Video = "video";  // a screen with a play sign: an ad to watch

}  // namespace sprite

// Font sizes in layout units (the 720 x 1280 reference screen), so text keeps one scale.
namespace typesize {

inline constexpr float Title = 72.0f;    // the game's name on the start screen
inline constexpr float Heading = 46.0f;  // panel titles, the score
inline constexpr float Button = 38.0f;   // captions on buttons
inline constexpr float Body = 34.0f;     // clues, messages
inline constexpr float Caption = 26.0f;  // small print, hints under buttons
inline constexpr float Key = 40.0f;      // keyboard letters
// Letters in cells: this share of the cell's height, bold.
inline constexpr float CellLetterShare = 0.72f;

}  // namespace typesize
}  // namespace zr
