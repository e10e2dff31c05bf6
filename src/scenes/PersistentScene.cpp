#include "scenes/PersistentScene.h"

#include "ads/AdManager.h"
#include "ads/BannerStrip.h"
#include "platform/runtime/Log.h"
#include "platform/storage/Files.h"
#include "platform/text/ArabicShaper.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "scenes/HouseAdLayer.h"
#include "scenes/Palette.h"
#include "scenes/WarningLine.h"
#include "shell/DataSaved_Loader.h"
#include "shell/FirstSliser.h"

namespace zr {
namespace {

// Texts in logical order; shaped once here, since labels draw what they hold.
constexpr std::string_view kTitle = "كلمات متقاطعة";               // crossword
constexpr std::string_view kSubtitle = "شبكة بعد شبكة، كلمة بعد كلمة";  // grid after grid, word after word
constexpr std::string_view kPlayCaption = "ابدأ اللعب";            // start playing
constexpr std::string_view kSkipCaption = "تخطي";                  // skip
constexpr std::string_view kSkipHint = "العب دون تسجيل الدخول";     // play without signing in
constexpr std::string_view kRetryCaption = "أعد المحاولة";          // try again
constexpr std::string_view kPlayLocalCaption = "العب بالشبكات المحفوظة";  // play with the saved grids
constexpr std::string_view kMessage = "شبكات جديدة بانتظارك";       // new grids are waiting for you
// The tiles above the title spell the first word, one letter each, in reading order.
constexpr std::string_view kTileLetters[] = {"ك", "ل", "م", "ا", "ت"};

// The configuration of this build, as the scene carries it.
void Configure(Persistent& persistent, const PersistentSceneSettings& settings) {
  persistent.store = settings.store;
  persistent.test = settings.test;
  persistent.LinkStore = "https://zerunda.example/store/zerunda";
  persistent.Link_Mirvela_Classic = "https://zerunda.example/store/zerunda-classic";
  persistent.Link_Mirvela_Arabe = "https://zerunda.example/store/zerunda-arabic";
  persistent.Link_Mirvela_Photos = "https://zerunda.example/store/zerunda-photos";
  persistent.Link_Mirvela_Francais = "https://zerunda.example/store/zerunda-francais";
  persistent.message.Not = kMessage;
}

RectTransform& RectOf(GameObject& object) {
  if (auto* rect = object.GetComponent<RectTransform>()) return *rect;
  return object.AddComponent<RectTransform>();
}

GameObject& Stretched(GameObject& parent, std::string name) {
  GameObject& object = parent.CreateChild(std::move(name));
  RectOf(object).Stretch();
  return object;
}

// A child centred at (x, y) of the reference screen, of that size.
GameObject& Placed(GameObject& parent, std::string name, float x, float y, float width, float height) {
  GameObject& object = parent.CreateChild(std::move(name));
  RectOf(object).Place({0.0f, 0.0f}, {width, height}, {x, y});
  return object;
}

Text& Label(GameObject& object, std::string value, float size, Color color, bool bold = false) {
  Text& text = object.AddComponent<Text>();
  text.Value = std::move(value);
  text.FontSize = size;
  text.Color = color;
  text.Bold = bold;
  return text;
}

Image& Fill(GameObject& object, std::string_view sprite, Color color, float corner = 0.0f) {
  Image& image = object.AddComponent<Image>();
  image.Sprite = std::string(sprite);
  image.Color = color;
  image.CornerRadius = corner;
  return image;
}

Button& CaptionedButton(GameObject& parent, std::string name, float x, float y, float width, float height,
                        Color face, std::string_view caption, Color caption_color) {
  GameObject& object = Placed(parent, std::move(name), x, y, width, height);
  Fill(object, sprite::Button, face, height * 0.5f);
  Label(object, ShapeArabic(caption), typesize::Button, caption_color, true);
  return object.AddComponent<Button>();
}

// The play button: the icon leads the caption (on its right, as Arabic reads) and the two sit
// together in the middle of the button. The caption ends at the icon, whatever its width.
void BuildPlayButton(GameObject& card, Persistent& persistent) {
  constexpr float kWidth = 480.0f, kHeight = 112.0f, kIcon = 44.0f, kGap = 18.0f;
  // About the caption's width at this size, so that caption and icon are centred as a pair.
  constexpr float kCaptionWidth = 165.0f;
  constexpr float kIconX = (kWidth + kCaptionWidth + kGap + kIcon) * 0.5f - kIcon * 0.5f;
  constexpr float kCaptionRight = kIconX - kIcon * 0.5f - kGap;
  GameObject& object = Placed(card, "PlayButton", 300.0f, 110.0f, kWidth, kHeight);
  Fill(object, sprite::Button, palette::Accent, kHeight * 0.5f);
  Button& play = object.AddComponent<Button>();
  play.Bind(persistent, "Play");
  Text& caption = Label(Placed(object, "PlayCaption", (kHeight * 0.5f + kCaptionRight) * 0.5f, kHeight * 0.5f,
                               kCaptionRight - kHeight * 0.5f, kHeight),
                        ShapeArabic(kPlayCaption), typesize::Button, palette::TextOnAccent, true);
  caption.Align = TextAlign::Right;
  Fill(Placed(object, "PlayIcon", kIconX, kHeight * 0.5f, kIcon, kIcon), sprite::Play, palette::TextOnAccent);
}

void BuildTiles(GameObject& parent, float center_y, float tile, float gap) {
  GameObject& row = Placed(parent, "Tiles", 360.0f, center_y, 5 * tile + 4 * gap, tile);
  constexpr int kCount = static_cast<int>(std::size(kTileLetters));
  for (int i = 0; i < kCount; ++i) {
    // Right to left, as the word reads; the middle letter glows like a selected cell.
    const int place = kCount - 1 - i;
    GameObject& cell = row.CreateChild("Tile" + std::to_string(i));
    RectOf(cell).Place({0.0f, 0.0f}, {tile, tile}, {tile * 0.5f + place * (tile + gap), tile * 0.5f});
    Fill(cell, sprite::Tile, i == 2 ? palette::Selected : palette::LetterCell, tile * 0.14f);
    Label(cell, std::string(kTileLetters[i]), tile * typesize::CellLetterShare, palette::LetterText, true);
  }
}

void BuildStartScreen(GameObject& canvas, Persistent& persistent) {
  GameObject& start = Stretched(canvas, "StartScreen");
  BuildTiles(start, 300.0f, 100.0f, 14.0f);
  Label(Placed(start, "Title", 360.0f, 450.0f, 660.0f, 100.0f), ShapeArabic(kTitle), typesize::Title,
        palette::Text, true);
  Label(Placed(start, "Subtitle", 360.0f, 530.0f, 640.0f, 56.0f), ShapeArabic(kSubtitle), typesize::Body,
        palette::TextMuted);

  // Even margins inside the card: 54 above the play button, 50 below the hint.
  GameObject& card = Placed(start, "Card", 360.0f, 830.0f, 600.0f, 400.0f);
  Fill(card, sprite::Panel, palette::Panel, 36.0f);
  BuildPlayButton(card, persistent);
  Button& skip = CaptionedButton(card, "SkipButton", 300.0f, 250.0f, 480.0f, 92.0f, palette::ButtonFace,
                                 kSkipCaption, palette::Text);
  skip.Bind(persistent, "Passe");
  Label(Placed(card, "SkipHint", 300.0f, 330.0f, 520.0f, 40.0f), ShapeArabic(kSkipHint), typesize::Caption,
        palette::TextMuted);

  // Above the banner's strip.
  Label(Placed(start, "Footer", 360.0f, 1240.0f - kBannerStripHeight - 40.0f, 400.0f, 40.0f), "Zerunda",
        typesize::Caption, palette::TextMuted);
}

GameObject& BuildLoadingScreen(GameObject& canvas, const PersistentSceneSettings& settings) {
  GameObject& dsp = Stretched(canvas, "DSP");
  dsp.SetActive(false);
  auto& loader = dsp.AddComponent<DataSaved_Loader>();
  auto& screen = dsp.AddComponent<FirstSliser>();
  loader.DataSavedFile = settings.BuiltInProgress;

  GameObject& panel = Stretched(dsp, "Loading_Panel");
  panel.SetActive(false);  // the loader shows it
  Fill(panel, "", palette::Background);
  loader.Loading_Panel = &panel;

  BuildTiles(panel, 330.0f, 72.0f, 10.0f);
  Label(Placed(panel, "Title", 360.0f, 450.0f, 660.0f, 80.0f), ShapeArabic(kTitle), typesize::Heading,
        palette::Text, true);

  screen.LoadingText = &Label(Placed(panel, "LoadingText", 360.0f, 610.0f, 600.0f, 56.0f), "", typesize::Body,
                              palette::Text);
  GameObject& bar = Placed(panel, "Slider", 360.0f, 670.0f, 520.0f, 26.0f);
  screen.slider = &bar.AddComponent<Slider>();
  screen.slider->MinValue = 0.0f;
  screen.slider->MaxValue = static_cast<float>(FirstSliser::kLastStep);
  screen.LoadingInfo = &Label(Placed(panel, "LoadingInfo", 360.0f, 722.0f, 600.0f, 44.0f), "",
                              typesize::Caption, palette::TextMuted);

  // The late hint belongs with the loading lines it explains, not at the foot of the screen;
  // the loader's message and the retry button come under it.
  screen.InterInfo = &Label(Placed(panel, "InterInfo", 360.0f, 776.0f, 640.0f, 44.0f), "", typesize::Caption,
                            palette::TextMuted);

  loader.Info = &Label(Placed(panel, "Info", 360.0f, 866.0f, 640.0f, 56.0f), "", typesize::Body, palette::Error,
                       true);
  Button& retry = CaptionedButton(panel, "Retry", 360.0f, 966.0f, 380.0f, 96.0f, palette::Accent, kRetryCaption,
                                  palette::TextOnAccent);
  retry.Bind(loader, "Retry");
  retry.gameObject().SetActive(false);  // the loader shows it when it stops
  loader.RetryButton = &retry.gameObject();
  Button& play_local = CaptionedButton(panel, "PlayLocal", 360.0f, 1076.0f, 380.0f, 96.0f, palette::Accent,
                                       kPlayLocalCaption, palette::TextOnAccent);
  play_local.Bind(loader, "PlayWithLocalGrids");
  play_local.gameObject().SetActive(false);  // the loader shows it when a read is slow
  loader.PlayLocalButton = &play_local.gameObject();
  return dsp;
}

}  // namespace

std::string ReadBuiltInProgress(const AssetFolder& assets) {
  Result<std::string> text = ReadWholeFile(assets.File(AssetFolder::kProgressFile));
  if (!text) {
    log::Error("built-in progress not read: " + text.ErrorMessage());
    return R"({"CharactersSaved":[],"Points":[]})";
  }
  return std::move(text).Value();
}

void BuildPersistentScene(Scene& scene, const PersistentSceneSettings& settings) {
  // A later visit keeps the registered state object, which lives for the whole run; the
  // buttons are bound to it and it gets this visit's panel.
  Persistent* persistent = Persistent::instance;
  if (!persistent) {
    persistent = &scene.CreateObject("Persistent").AddComponent<Persistent>();
    Configure(*persistent, settings);
  }
  // The ad controller, like the state object, is made once and kept for the run.
  // With it the house ads' screen, which draws them over every scene.
  if (!AdManager::instance) {
    scene.CreateObject("AdManager").AddComponent<AdManager>().Configure(settings.Ads);
    BuildHouseAdLayer(scene, *persistent);
  }

  GameObject& canvas = scene.CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  RectOf(canvas).Stretch();
  Fill(canvas, "", palette::Background);

  BuildStartScreen(canvas, *persistent);
  persistent->DSP = &BuildLoadingScreen(canvas, settings);
  BuildWarningLine(canvas);
}

}  // namespace zr
