#pragma once
// "Our other games", opened from the menu: the game's store page and two sister editions as
// three tiles that pop in one after another (Tween_Ads); a tile opens its link.

namespace zr {

class Demarage;
class GameObject;

inline constexpr float kPromoDelais = 0.5f;  // Tween_Ads.delais of the panel

// The panel, hidden, as the last child of parent; `links` opens the links.
GameObject& BuildPromoPanel(GameObject& parent, Demarage& links);

}  // namespace zr
