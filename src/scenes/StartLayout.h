#pragma once
// The account screen and the loading screen, spread down a portrait screen of any height and
// in two columns on a landscape one.

namespace zr {

class AspectLayout;
class GameObject;

// Left: the title, the player and the account buttons; right: the entries and the editions.
void LayOutStartScreen(AspectLayout& layout, GameObject& start);
// Left: the title; right: the loading lines and the buttons.
void LayOutLoadingScreen(AspectLayout& layout, GameObject& panel);

}  // namespace zr
