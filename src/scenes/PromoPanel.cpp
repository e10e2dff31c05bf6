#include "scenes/PromoPanel.h"

#include "ads/BannerStrip.h"
#include "ads/Tween_Ads.h"
#include "platform/links/Application.h"
#include "platform/runtime/Runtime.h"
#include "platform/text/ArabicShaper.h"
#include "platform/ui/Button.h"
#include "platform/ui/FitInside.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Tween.h"
#include "scenes/Palette.h"
#include "shell/Demarage.h"
#include "shell/Persistent.h"

namespace zr {
namespace {

constexpr float kCardWidth = 600.0f;
constexpr float kTileWidth = 168.0f;
constexpr float kTileHeight = 230.0f;

// Centred at (x, y) of the parent: tiles grow from their middle.
GameObject& Centred(GameObject& parent, std::string name, float x, float y, float width,
                    float height) {
  // Positions count from the parent's corner to the child's middle, so half the parent's width
  // centres a child: x = 300 on the 600 wide card.
  GameObject& object = parent.CreateChild(std::move(name));
  object.AddComponent<RectTransform>().Place({0.0f, 0.0f}, {width, height}, {x, y});
  return object;
}

Text& Caption(GameObject& object, std::string_view text, float size, Color color,
              bool bold = false) {
  Text& label = object.AddComponent<Text>();
  // Callers pass plain, unshaped text; the joining of Arabic letters is done here, once for each
  // caption.
  label.Value = ShapeArabic(text);
  label.FontSize = size;
  label.Color = color;
  label.Bold = bold;
  return label;
}

// Which of the state object's links a tile opens.
using LinkField = std::string Persistent::*;

// The link comes as a pointer to member, not as text, so the tile stays tied to the field and not
// to the value it holds while the panel is built.
GameObject& Tile(GameObject& card, std::string name, float x, std::string_view letter,
                 std::string_view title, Demarage& links, LinkField link) {
  GameObject& tile = Centred(card, std::move(name), x, 270.0f, kTileWidth, kTileHeight);
  Image& face = tile.AddComponent<Image>();
  face.Color = palette::PanelRaised;
  face.Sprite = std::string(sprite::Button);
  face.CornerRadius = 24.0f;
  tile.AddComponent<Tween>();  // its pop-in runs here
  // Captures `links` by reference: it must live as long as the button. The field is read at the
  // press, so a link filled in after the build still works. With no Application, no state object
  // or an empty link the press does nothing.
  tile.AddComponent<Button>().AddListener([&links, link] {
    Application* app = links.runtime().services().App;
    if (app && Persistent::instance && !(Persistent::instance->*link).empty())
      app->OpenURL(Persistent::instance->*link);
  });
  GameObject& icon = Centred(tile, "Icon", kTileWidth / 2, 80.0f, 112.0f, 112.0f);
  Image& paper = icon.AddComponent<Image>();
  paper.Color = palette::LetterCell;
  paper.Sprite = std::string(sprite::Tile);
  paper.CornerRadius = 16.0f;
  // 56 is half of the icon's 112, which puts the letter's box exactly over the paper; the font
  // size is a share of that same side.
  Caption(Centred(icon, "Letter", 56.0f, 56.0f, 112.0f, 112.0f), letter,
          112.0f * typesize::CellLetterShare, palette::LetterText, true);
  Caption(Centred(tile, "Title", kTileWidth / 2, 186.0f, kTileWidth - 12, 70.0f), title,
          typesize::Caption, palette::Text, true);
  tile.GetComponent<RectTransform>()->LocalScale = {0.0f, 0.0f};  // pops in from nothing
  return tile;
}

}  // namespace

GameObject& BuildPromoPanel(GameObject& parent, Demarage& links) {
  GameObject& panel = parent.CreateChild("PromoPanel");
  panel.AddComponent<RectTransform>().Stretch();
  panel.AddComponent<Image>().Color = palette::Overlay;

  GameObject& card = panel.CreateChild("Card");  // in the middle of the screen, whatever its shape
  card.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {kCardWidth, 620.0f}, {0.0f, -20.0f});
  card.AddComponent<FitInside>().Margin = {20.0f, kBannerStripHeight};  // clear of the banner
  Image& back = card.AddComponent<Image>();
  back.Color = palette::Panel;
  back.Sprite = std::string(sprite::Panel);
  back.CornerRadius = 36.0f;
  Caption(Centred(card, "Title", kCardWidth / 2, 80.0f, kCardWidth - 40, 80.0f), "ألعابنا الأخرى",
          typesize::Heading, palette::Text, true);

  // Right to left: the game's own page first.
  constexpr float kStep = kTileWidth + 24.0f;
  GameObject& store =
      Tile(card, "store", kCardWidth / 2 + kStep, "ز", "قيّم زروندا", links, &Persistent::LinkStore);
  GameObject& app1 = Tile(card, "app1", kCardWidth / 2, "ك", "زروندا الكلاسيكية", links,
                          &Persistent::Link_Mirvela_Classic);
  GameObject& app2 = Tile(card, "app2", kCardWidth / 2 - kStep, "ص", "زروندا بالصور", links,
                          &Persistent::Link_Mirvela_Photos);

  GameObject& close = Centred(card, "CloseButton", kCardWidth / 2, 520.0f, 320.0f, 96.0f);
  Image& close_face = close.AddComponent<Image>();
  close_face.Color = palette::ButtonFace;
  close_face.Sprite = std::string(sprite::Button);
  close_face.CornerRadius = 48.0f;
  close.AddComponent<Button>().AddListener([&panel] { panel.SetActive(false); });
  Caption(Centred(close, "Label", 160.0f, 48.0f, 320.0f, 96.0f), "إغلاق", typesize::Button,
          palette::TextOnAccent);

  // After the three, so that they are live when it starts their pop-ins.
  Tween_Ads& pop_ins = card.CreateChild("PopIns").AddComponent<Tween_Ads>();
  pop_ins.delais = kPromoDelais;
  pop_ins.SetObjects(store, app1, app2);

  panel.SetActive(false);
  return panel;
}

}  // namespace zr
