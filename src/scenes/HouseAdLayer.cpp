#include "scenes/HouseAdLayer.h"

#include "ads/BannerStrip.h"
#include "ads/HouseAd.h"
#include "platform/text/ArabicShaper.h"
#include "platform/ui/Anchoring.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FitInside.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/CardParts.h"
#include "scenes/Palette.h"
#include "shell/Persistent.h"

namespace zr {
namespace {

// On the 720 x 1280 reference screen this leaves 60 units at each side of the card.
constexpr float kCardWidth = 600.0f;
constexpr float kCardHeight = 940.0f;

// With no sprite name the image is a flat fill, and the corner radius alone shapes it.
Image& Fill(GameObject& object, Color color, std::string_view sprite = {}, float corner = 0.0f) {
  Image& image = object.AddComponent<Image>();
  image.Color = color;
  image.Sprite = std::string(sprite);
  image.CornerRadius = corner;
  return image;
}

// Leaves Value unset; the caller sets it through the returned reference, or keeps the address for
// HouseAd to fill.
Text& Write(GameObject& object, float size, Color color, bool bold = false,
            TextAlign align = TextAlign::Center) {
  Text& text = object.AddComponent<Text>();
  text.FontSize = size;
  text.Color = color;
  text.Bold = bold;
  text.Align = align;
  return text;
}

// The small "ad" mark every ad carries.
void AdTag(GameObject& parent, Rect rect) {
  GameObject& tag = Boxed(parent, "AdTag", rect);
  Fill(tag, palette::Selected, sprite::Pill);
  GameObject& label = tag.CreateChild("Label");
  label.AddComponent<RectTransform>().Stretch();
  Write(label, typesize::Caption, palette::LetterText, true).Value = ShapeArabic("إعلان");
}

// A letter tile, like a cell of the board: the ad's icon.
Text& IconTile(GameObject& parent, Rect rect) {
  GameObject& tile = Boxed(parent, "Icon", rect);
  // The radius follows the width, so both sizes look alike: 76 gives about 10.6, 220 gives 30.8.
  Fill(tile, palette::LetterCell, sprite::Tile, rect.Width * 0.14f);
  GameObject& letter = tile.CreateChild("Letter");
  letter.AddComponent<RectTransform>().Stretch();
  return Write(letter, rect.Height * typesize::CellLetterShare, palette::LetterText, true);
}

void BuildBanner(GameObject& layer, HouseAd& ads) {
  GameObject& banner = layer.CreateChild("HouseBanner");
  auto& rect = banner.AddComponent<RectTransform>();
  rect.AnchorMin = {0.0f, 1.0f};
  rect.AnchorMax = {1.0f, 1.0f};
  rect.Pivot = {0.5f, 1.0f};
  rect.SizeDelta = {0.0f, kBannerStripHeight};
  Fill(banner, palette::PanelRaised);
  banner.AddComponent<Button>().Bind(ads, "OpenBanner");
  // Right to left: the icon leads at the right edge, the texts follow it.
  // The banner is as wide as the screen: the icon keeps to its right end, the texts fill the
  // width between the icon and the tag.
  constexpr Rect kIcon{628, 12, 76, 76};
  ads.BannerInitial = &IconTile(banner, kIcon);
  Anchoring::Pinned(kIcon, {1, 0}, {720, 0})
      .ApplyTo(*ads.BannerInitial->gameObject().Parent()->GetComponent<RectTransform>());
  GameObject& title = Boxed(banner, "Title", {});
  Anchoring::Spanning({0, 0}, {1, 0}, {150, 8}, {-108, 56})
      .ApplyTo(*title.GetComponent<RectTransform>());
  ads.BannerTitle = &Write(title, typesize::Body, palette::Text, true, TextAlign::Right);
  GameObject& line = Boxed(banner, "Line", {});
  Anchoring::Spanning({0, 0}, {1, 0}, {150, 54}, {-108, 94})
      .ApplyTo(*line.GetComponent<RectTransform>());
  ads.BannerLine = &Write(line, typesize::Caption, palette::TextMuted, false, TextAlign::Right);
  AdTag(banner, {16, 30, 110, 40});
  ads.Banner = &banner;
  banner.SetActive(false);
}

void BuildCard(GameObject& layer, HouseAd& ads) {
  GameObject& screen = layer.CreateChild("HouseAdCard");
  screen.AddComponent<RectTransform>().Stretch();
  Fill(screen, Color{4, 12, 20, 235});  // takes every press meant for the game below

  // In the middle of the screen, whatever its shape.
  GameObject& card = screen.CreateChild("Card");
  card.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {kCardWidth, kCardHeight}, {0.0f, -10.0f});
  card.AddComponent<FitInside>();  // whole on a short landscape screen too
  Fill(card, palette::Panel, sprite::Panel, 36.0f);
  card.AddComponent<Button>().Bind(ads, "Open");
  AdTag(card, {kCardWidth - 134, 28, 110, 44});
  ads.CardInitial = &IconTile(card, {(kCardWidth - 220) / 2, 110, 220, 220});
  ads.CardTitle = &Write(Boxed(card, "Title", {20, 360, kCardWidth - 40, 80}), typesize::Heading,
                         palette::Text, true);
  ads.CardLine = &Write(Boxed(card, "Line", {30, 446, kCardWidth - 60, 100}), typesize::Body,
                        palette::TextMuted);
  // The call to action is part of the ad: a press on it opens the ad's link, as on the card.
  GameObject& action = Boxed(card, "Action", {100, 580, kCardWidth - 200, 100});
  Fill(action, palette::Accent, sprite::Button, 50.0f).RaycastTarget = false;
  GameObject& action_label = action.CreateChild("Label");
  action_label.AddComponent<RectTransform>().Stretch();
  ads.CardAction = &Write(action_label, typesize::Button, palette::TextOnAccent, true);

  ads.Notice = &Write(Boxed(card, "Notice", {20, 712, kCardWidth - 40, 56}), typesize::Caption,
                      palette::Text);
  ads.RewardedNotice = ShapeArabic("شاهد الإعلان حتى النهاية لتحصل على المساعدة");
  ads.InterstitialNotice = ShapeArabic("يمكنك إغلاق الإعلان بعد انتهاء العد");
  GameObject& pill = Boxed(card, "CountdownPill", {(kCardWidth - 120) / 2, 790, 120, 100});
  Fill(pill, palette::PanelRaised, sprite::Pill);
  GameObject& count = pill.CreateChild("Countdown");
  count.AddComponent<RectTransform>().Stretch();
  ads.Countdown = &Write(count, typesize::Heading, palette::Selected, true);
  ads.CountdownPill = &pill;

  // Close, at the card's leading corner for a right-to-left screen.
  GameObject& close = Boxed(card, "CloseButton", {20, 20, 76, 76});
  Fill(close, palette::ButtonFace, sprite::Pill);
  ads.CloseButton = &close.AddComponent<Button>();
  ads.CloseButton->Bind(ads, "Close");
  Fill(Boxed(close, "Icon", {18, 18, 40, 40}), palette::Text, sprite::Close);

  ads.Card = &screen;
  screen.SetActive(false);
}

// What the house ads promote: the game's own store page, then its sister editions.
std::vector<HouseCreative> Creatives(const Persistent& links) {
  // Link is a reference into the state object, valid here because the table lives only during this
  // call.
  struct Entry {
    const char* Initial;
    const char* Title;
    const char* Line;
    const char* Action;
    const std::string& Link;
  };
  const Entry entries[] = {
      {"ز", "زروندا", "شبكة جديدة كل يوم: قيّم اللعبة في المتجر", "قيم الآن", links.LinkStore},
      {"ك", "زروندا الكلاسيكية", "الشبكات الأولى كما بدأت", "حمل الآن", links.Link_Mirvela_Classic},
      {"ع", "زروندا العربية", "كلمات من اللغة والأدب", "حمل الآن", links.Link_Mirvela_Arabe},
      {"ص", "زروندا بالصور", "صورة في مكان كل تعريف", "حمل الآن", links.Link_Mirvela_Photos},
      {"F", "Zerunda en français", "Des mots croisés en français", "Télécharger",
       links.Link_Mirvela_Francais},
  };
  std::vector<HouseCreative> creatives;
  for (const Entry& entry : entries) {
    // The result can be shorter than the table, or empty; the remaining entries keep their order.
    if (entry.Link.empty()) continue;  // an edition this build does not link to
    creatives.push_back({ShapeArabic(entry.Initial), ShapeArabic(entry.Title),
                         ShapeArabic(entry.Line), ShapeArabic(entry.Action), entry.Link});
  }
  return creatives;
}

}  // namespace

// The links must be set before this call, since entries with an empty link are dropped here and
// not looked at again.
void BuildHouseAdLayer(Scene& scene, const Persistent& links) {
  GameObject& layer = scene.CreateObject("HouseAds");
  layer.AddComponent<RectTransform>().Stretch();
  layer.AddComponent<Canvas>().SortOrder = kHouseAdSortOrder;
  HouseAd& ads = layer.AddComponent<HouseAd>();
  ads.Creatives = Creatives(links);
  BuildBanner(layer, ads);
  BuildCard(layer, ads);
}

}  // namespace zr
