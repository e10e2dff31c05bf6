#pragma once
// The game's colours, in one place so both scenes and the renderer agree. A calm night-teal
// ground with warm paper cells: letter cells read as paper, clue cells sink into the ground,
// the selection glows amber. Scene builders take every colour from here; the renderer adds
// only shading (shadows, pressed and disabled looks) derived from these.

#include <cstdint>

namespace zr {

struct Rgba {
  std::uint8_t R = 0, G = 0, B = 0, A = 255;
  friend constexpr bool operator==(const Rgba&, const Rgba&) = default;
};

namespace palette {

// Grounds
inline constexpr Rgba Background{16, 40, 58};      // the screen behind everything
inline constexpr Rgba BackgroundDeep{9, 26, 40};   // bottom of the background's fall-off
inline constexpr Rgba Panel{27, 62, 86};           // cards, bars, the clue panel
inline constexpr Rgba PanelRaised{38, 80, 108};    // a panel on a panel (answer slots strip)
inline constexpr Rgba Overlay{6, 16, 26, 190};     // dims the screen under a modal panel
inline constexpr Rgba Shadow{0, 0, 0, 80};

// The board
inline constexpr Rgba LetterCell{251, 246, 234};   // NormalColor of the board
inline constexpr Rgba LetterText{30, 38, 52};      // letters in cells
inline constexpr Rgba ClueCell{33, 74, 100};       // cells that never hold a letter
inline constexpr Rgba ClueMark{86, 140, 168};      // the small mark drawn in a clue cell
inline constexpr Rgba Selected{255, 196, 77};      // SelectedColor of the board
inline constexpr Rgba GridLine{12, 32, 47};        // gap between cells

// Text
inline constexpr Rgba Text{241, 245, 248};         // on Background and Panel
inline constexpr Rgba TextMuted{156, 184, 202};    // captions, secondary lines
inline constexpr Rgba TextOnAccent{255, 255, 255};

// Controls
inline constexpr Rgba Accent{255, 122, 89};        // the main action (play, next)
inline constexpr Rgba AccentSoft{46, 190, 178};    // secondary actions (modes, tools)
inline constexpr Rgba ButtonFace{44, 92, 122};     // plain buttons on a panel
inline constexpr Rgba Disabled{96, 116, 130};
inline constexpr Rgba KeyFace{236, 240, 243};      // on-screen keyboard keys
inline constexpr Rgba KeyText{30, 38, 52};
inline constexpr Rgba KeyDelete{255, 148, 120};    // the delete key
inline constexpr Rgba SliderTrack{14, 34, 50};
inline constexpr Rgba SliderFill{46, 190, 178};

// Outcomes
inline constexpr Rgba Success{72, 199, 116};
inline constexpr Rgba Error{232, 72, 85};

}  // namespace palette
}  // namespace zr
