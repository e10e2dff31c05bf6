#include "scenes/PersistentScene.h"

#include "account/Account_Manager.h"
#include "account/CloudProgress.h"
#include "account/GoogleSignInDemo.h"
#include "account/InputTextController.h"
#include "account/LocalSignInForm.h"
#include "account/UIManager.h"
#include "account/rota.h"
#include "ads/AdManager.h"
#include "ads/BannerStrip.h"
#include "platform/runtime/Log.h"
#include "platform/storage/Files.h"
#include "platform/text/ArabicShaper.h"
#include "platform/ui/Animator.h"
#include "platform/ui/AspectLayout.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FitInside.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "scenes/HideWithoutLink.h"
#include "scenes/HouseAdLayer.h"
#include "scenes/Palette.h"
#include "scenes/QuitConfirm.h"
#include "scenes/ScreenLayout.h"
#include "scenes/StartLayout.h"
#include "scenes/WarningLine.h"
#include "shell/DataSaved_Loader.h"
#include "shell/FirstSliser.h"
#include "shell/StorageWarnings.h"

namespace zr {
namespace {

// Texts in logical order; shaped once here, since labels draw what they hold.
constexpr std::string_view kTitle = "كلمات متقاطعة";  // crossword
constexpr std::string_view kSubtitle =
    "شبكة بعد شبكة، كلمة بعد كلمة";                              // grid after grid, word after word
constexpr std::string_view kPlayCaption = "ابدأ اللعب";          // start playing
constexpr std::string_view kSkipCaption = "تخطي";                // skip
constexpr std::string_view kSkipHint = "العب دون تسجيل الدخول";  // play without signing in
constexpr std::string_view kRetryCaption = "أعد المحاولة";       // try again
constexpr std::string_view kPlayLocalCaption =
    "العب بالشبكات المحفوظة";                                    // play with the saved grids
constexpr std::string_view kMessage = "شبكات جديدة بانتظارك";    // new grids are waiting for you
constexpr std::string_view kSignIn = "تسجيل الدخول";             // sign in
constexpr std::string_view kSignOut = "تسجيل الخروج";            // sign out
constexpr std::string_view kChooseProfile = "اختر ملفك";         // choose your profile
constexpr std::string_view kNewProfile = "ملف جديد";             // new profile
constexpr std::string_view kCreateProfile = "أنشئ الملف وادخل";  // make the profile and sign in
constexpr std::string_view kCancel = "إلغاء";                    // cancel
constexpr std::string_view kBack = "رجوع";                       // back
constexpr std::string_view kNamePlaceholder = "الاسم";           // name
constexpr std::string_view kEmailPlaceholder = "البريد الإلكتروني";  // e-mail
constexpr std::string_view kNameHint = "أربعة أحرف على الأقل";       // four letters at least
// Local profiles with a server cloud: the server takes no token of this device.
constexpr std::string_view kStaysOnDevice =
    "ملفات هذا الجهاز: يبقى تقدمك على الجهاز";  // this device's profiles: your progress stays on
                                                // the device
// The tiles above the title spell the first word, one letter each, in reading order.
constexpr std::string_view kTileLetters[] = {"ك", "ل", "م", "ا", "ت"};

// The configuration of this build, as the scene carries it.
void Configure(Persistent& persistent, const PersistentSceneSettings& settings) {
  persistent.store = settings.store;
  persistent.test = settings.test;
  persistent.LinkStore = settings.Links.Store;
  persistent.Link_Mirvela_Classic = settings.Links.Classic;
  persistent.Link_Mirvela_Arabe = settings.Links.Arabe;
  persistent.Link_Mirvela_Photos = settings.Links.Photos;
  persistent.Link_Mirvela_Francais = settings.Links.Francais;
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
GameObject& Placed(GameObject& parent, std::string name, float x, float y, float width,
                   float height) {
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

Button& CaptionedButton(GameObject& parent, std::string name, float x, float y, float width,
                        float height, Color face, std::string_view caption, Color caption_color) {
  GameObject& object = Placed(parent, std::move(name), x, y, width, height);
  Fill(object, sprite::Button, face, height * 0.5f);
  Label(object, ShapeArabic(caption), typesize::Button, caption_color, true);
  return object.AddComponent<Button>();
}

// The play button: the icon leads the caption (on its right, as Arabic reads) and the two sit
// together in the middle of the button. The caption ends at the icon, whatever its width.
Button& BuildPlayButton(GameObject& card) {
  constexpr float kWidth = 480.0f, kHeight = 112.0f, kIcon = 44.0f, kGap = 18.0f;
  // About the caption's width at this size, so that caption and icon are centred as a pair.
  constexpr float kCaptionWidth = 165.0f;
  constexpr float kIconX = (kWidth + kCaptionWidth + kGap + kIcon) * 0.5f - kIcon * 0.5f;
  constexpr float kCaptionRight = kIconX - kIcon * 0.5f - kGap;
  GameObject& object = Placed(card, "PlayButton", 300.0f, 110.0f, kWidth, kHeight);
  Fill(object, sprite::Button, palette::Accent, kHeight * 0.5f);
  Button& play = object.AddComponent<Button>();
  Text& caption = Label(Placed(object, "PlayCaption", (kHeight * 0.5f + kCaptionRight) * 0.5f,
                               kHeight * 0.5f, kCaptionRight - kHeight * 0.5f, kHeight),
                        ShapeArabic(kPlayCaption), typesize::Button, palette::TextOnAccent, true);
  caption.Align = TextAlign::Right;
  Fill(Placed(object, "PlayIcon", kIconX, kHeight * 0.5f, kIcon, kIcon), sprite::Play,
       palette::TextOnAccent);
  return play;
}

Button& IconButton(GameObject& parent, std::string name, float x, float y, float size,
                   std::string_view icon) {
  GameObject& object = Placed(parent, std::move(name), x, y, size, size);
  Fill(object, icon, palette::TextMuted);
  return object.AddComponent<Button>();
}

void BuildTiles(GameObject& parent, float center_y, float tile, float gap) {
  GameObject& row = Placed(parent, "Tiles", 360.0f, center_y, 5 * tile + 4 * gap, tile);
  constexpr int kCount = static_cast<int>(std::size(kTileLetters));
  for (int i = 0; i < kCount; ++i) {
    // Right to left, as the word reads; the middle letter glows like a selected cell.
    const int place = kCount - 1 - i;
    GameObject& cell = row.CreateChild("Tile" + std::to_string(i));
    RectOf(cell).Place({0.0f, 0.0f}, {tile, tile},
                       {tile * 0.5f + place * (tile + gap), tile * 0.5f});
    Fill(cell, sprite::Tile, i == 2 ? palette::Selected : palette::LetterCell, tile * 0.14f);
    Label(cell, std::string(kTileLetters[i]), tile * typesize::CellLetterShare, palette::LetterText,
          true);
  }
}

// The state object's own name is bound too: scripts and outside checks know the entries as
// Persistent.Play and Persistent.Passe. Entering twice in a row changes nothing.
void BindEntry(Button& button, Account_Manager& manager, Persistent& persistent,
               std::string operation) {
  button.Bind(manager, operation);
  button.Bind(persistent, std::move(operation));
}

// A card of the form in the middle of the screen, made smaller where the screen is short.
GameObject& FormCard(GameObject& form, std::string name) {
  GameObject& card = Placed(form, std::move(name), 360.0f, 640.0f, 600.0f, 760.0f);
  PinnedOnReference(RectOf(card).AnchoredRect(kPortraitScreen), {0.5f, 0.5f}).ApplyTo(RectOf(card));
  card.AddComponent<FitInside>().Margin = {20.0f, kBannerStripHeight};
  Fill(card, sprite::Panel, palette::Panel, 36.0f);
  return card;
}

// An input field: a sunk strip that focuses the field when pressed, its text and its placeholder.
InputField& Field(GameObject& parent, std::string name, float x, float y,
                  std::string_view placeholder) {
  constexpr float kWidth = 480.0f, kHeight = 84.0f;
  GameObject& object = Placed(parent, std::move(name), x, y, kWidth, kHeight);
  Fill(object, sprite::Slot, palette::SliderTrack, 18.0f);
  InputField& field = object.AddComponent<InputField>();
  object.AddComponent<Button>().Bind(field, "Focus");
  field.PlaceholderText =
      &Label(Stretched(object, "Placeholder"), "", typesize::Body, palette::TextMuted);
  field.TextComponent = &Label(Stretched(object, "Text"), "", typesize::Body, palette::Text);
  field.Placeholder = ShapeArabic(placeholder);
  return field;
}

// The local profiles' form over the account screen: pick a profile, or make one.
void BuildSignInForm(GameObject& canvas, GoogleSignInDemo& flow, GameObject& spinner) {
  GameObject& form = Stretched(canvas, "SignInForm");
  Fill(form, "", palette::Overlay);
  // On the canvas: it shows and hides the form, so it must not go with it.
  auto& local = canvas.AddComponent<LocalSignInForm>();
  auto& panels = form.AddComponent<UIManager>();
  local.Form = &form;
  local.Panels = &panels;
  local.SignInFlow = &flow;
  local.Spinner = &spinner;

  GameObject& login = FormCard(form, "LoginPanel");
  Label(Placed(login, "Title", 300.0f, 70.0f, 540.0f, 60.0f), ShapeArabic(kChooseProfile),
        typesize::Heading, palette::Text, true);
  for (std::size_t i = 0; i < LocalSignInForm::kProfileButtons; ++i) {
    Button& profile =
        CaptionedButton(login, "Profile" + std::to_string(i + 1), 300.0f, 170.0f + 100.0f * i,
                        480.0f, 84.0f, palette::ButtonFace, "", palette::Text);
    profile.Bind(local, "ChooseProfile" + std::to_string(i + 1));
    local.ProfileButtons[i] = &profile;
    local.ProfileCaptions[i] = profile.GetComponent<Text>();
  }
  CaptionedButton(login, "NewProfile", 300.0f, 590.0f, 480.0f, 84.0f, palette::AccentSoft,
                  kNewProfile, palette::TextOnAccent)
      .Bind(panels, "OpenRegistrationPanel");
  CaptionedButton(login, "CancelSignIn", 300.0f, 690.0f, 480.0f, 72.0f, palette::ButtonFace,
                  kCancel, palette::Text)
      .Bind(local, "Cancel");

  GameObject& registration = FormCard(form, "RegistrationPanel");
  Label(Placed(registration, "Title", 300.0f, 70.0f, 540.0f, 60.0f), ShapeArabic(kNewProfile),
        typesize::Heading, palette::Text, true);
  local.NameField = &Field(registration, "ProfileName", 300.0f, 190.0f, kNamePlaceholder);
  local.EmailField = &Field(registration, "ProfileEmail", 300.0f, 300.0f, kEmailPlaceholder);
  local.EmailField->MaxUnits = 254;
  Label(Placed(registration, "NameHint", 300.0f, 370.0f, 540.0f, 40.0f), ShapeArabic(kNameHint),
        typesize::Caption, palette::TextMuted);
  Button& create = CaptionedButton(registration, "CreateProfile", 300.0f, 480.0f, 480.0f, 96.0f,
                                   palette::Accent, kCreateProfile, palette::TextOnAccent);
  create.Bind(local, "CreateProfile");
  auto& guard = registration.AddComponent<InputTextController>();
  guard.UserText = local.NameField->TextComponent;
  guard.UserButton = &create;
  CaptionedButton(registration, "BackToProfiles", 300.0f, 600.0f, 480.0f, 72.0f,
                  palette::ButtonFace, kBack, palette::Text)
      .Bind(panels, "OpenLoginPanel");
  CaptionedButton(registration, "CancelNewProfile", 300.0f, 690.0f, 480.0f, 72.0f,
                  palette::ButtonFace, kCancel, palette::Text)
      .Bind(local, "Cancel");
  panels.SetPanels(&login, &registration);
  registration.SetActive(false);
}

// The account screen: who is signed in (picture, greeting, sign-in or sign-out), the entries
// (play, skip), quit, and the sister editions; its diagnostic line at the foot.
struct StartScreen {
  GameObject* Screen;
  GameObject* Spinner;
};

StartScreen BuildStartScreen(GameObject& canvas, Persistent& persistent,
                             const PersistentSceneSettings& settings, Account_Manager& manager,
                             GoogleSignInDemo& flow) {
  GameObject& start = Stretched(canvas, "StartScreen");
  Button& quit = IconButton(start, "QuitButton", 64.0f, 64.0f, 64.0f, sprite::Quit);
  BuildTiles(start, 130.0f, 72.0f, 10.0f);
  Label(Placed(start, "Title", 360.0f, 222.0f, 660.0f, 90.0f), ShapeArabic(kTitle), typesize::Title,
        palette::Text, true);
  Label(Placed(start, "Subtitle", 360.0f, 293.0f, 640.0f, 48.0f),
        ShapeArabic(settings.ProfilesStayOnDevice ? kStaysOnDevice : kSubtitle), typesize::Body,
        palette::TextMuted);

  GameObject& picture = Placed(start, "User_Logo_image", 360.0f, 385.0f, 110.0f, 110.0f);
  manager.User_Logo_image = &Fill(picture, sprite::User, {0, 0, 0, 255}, 55.0f);
  GameObject& hello = Placed(start, "Hello", 360.0f, 470.0f, 640.0f, 44.0f);
  manager.Hello = &Label(hello, "", typesize::Body, palette::Text, true);
  manager.Hello_anim = &hello.AddComponent<Animator>();
  manager.Hello_anim->SetEnabled(false);

  GameObject& account_buttons = Placed(start, "AccountButtons", 360.0f, 540.0f, 600.0f, 80.0f);
  Button& sign_in = CaptionedButton(account_buttons, "SignInButton", 300.0f, 40.0f, 420.0f, 80.0f,
                                    palette::AccentSoft, kSignIn, palette::TextOnAccent);
  sign_in.Bind(flow, "SignInWithGoogle");
  Button& sign_out = CaptionedButton(account_buttons, "SignOutButton", 300.0f, 40.0f, 420.0f, 80.0f,
                                     palette::ButtonFace, kSignOut, palette::Text);
  sign_out.Bind(flow, "SignOutFromGoogle");
  sign_out.gameObject().SetActive(false);
  manager.SignIn_Button = &sign_in.gameObject();
  manager.SignOut_Button = &sign_out.gameObject();
  GameObject& spinner = Placed(account_buttons, "Spinner", 560.0f, 40.0f, 48.0f, 48.0f);
  Fill(spinner, sprite::Shuffle, palette::Text);
  spinner.AddComponent<rota>();

  // Even margins inside the card: 54 above the play button, 50 below the hint.
  GameObject& card = Placed(start, "Card", 360.0f, 800.0f, 600.0f, 400.0f);
  Fill(card, sprite::Panel, palette::Panel, 36.0f);
  Button& play = BuildPlayButton(card);
  BindEntry(play, manager, persistent, "Play");
  manager.Play_Direct_Button = &play.gameObject();
  Button& skip = CaptionedButton(card, "SkipButton", 300.0f, 250.0f, 480.0f, 92.0f,
                                 palette::ButtonFace, kSkipCaption, palette::Text);
  BindEntry(skip, manager, persistent, "Passe");
  Label(Placed(card, "SkipHint", 300.0f, 330.0f, 520.0f, 40.0f), ShapeArabic(kSkipHint),
        typesize::Caption, palette::TextMuted);

  // The sister editions, as their stores name them.
  GameObject& editions = Placed(start, "Editions", 360.0f, 1040.0f, 640.0f, 56.0f);
  struct Edition {
    std::string_view Operation;
    const char* Caption;
    std::string Persistent::*Link;
  };
  const Edition kEditions[] = {
      {"To_Classic_Mirvela", "Classic", &Persistent::Link_Mirvela_Classic},
      {"To_Arabic_Mirvela", "عربي", &Persistent::Link_Mirvela_Arabe},
      {"To_Photos_Mirvela", "صور", &Persistent::Link_Mirvela_Photos},
      {"To_Francais_Mirvela", "Français", &Persistent::Link_Mirvela_Francais}};
  for (std::size_t i = 0; i < std::size(kEditions); ++i) {
    Button& edition =
        CaptionedButton(editions, std::string(kEditions[i].Operation), 80.0f + 160.0f * i, 28.0f,
                        148.0f, 56.0f, palette::ButtonFace, kEditions[i].Caption, palette::Text);
    edition.GetComponent<Text>()->FontSize = typesize::Caption;
    edition.Bind(manager, std::string(kEditions[i].Operation));
    edition.gameObject().AddComponent<HideWithoutLink>().Link =
        [&persistent, link = kEditions[i].Link] { return persistent.*link; };
  }

  // The diagnostic lines only grow: they are shown in test builds, and kept (for the dump) in all.
  GameObject& info = Placed(start, "InfoText", 360.0f, 1150.0f, 680.0f, 40.0f);
  Text& info_text = Label(info, "", 16.0f, palette::TextMuted);
  info_text.VerticalAlign = TextVerticalAlign::Bottom;
  flow.infoText = &info_text;
  info.SetActive(settings.test == Test::Yes);

  // Above the banner's strip.
  Label(Placed(start, "Footer", 360.0f, 1240.0f - kBannerStripHeight - 40.0f, 400.0f, 40.0f),
        "Zerunda", typesize::Caption, palette::TextMuted);
  // Over the whole screen.
  AskBeforeQuitting(quit.gameObject(), canvas, manager, "Quit");
  return {&start, &spinner};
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
  Label(Placed(panel, "Title", 360.0f, 450.0f, 660.0f, 80.0f), ShapeArabic(kTitle),
        typesize::Heading, palette::Text, true);

  screen.LoadingText = &Label(Placed(panel, "LoadingText", 360.0f, 610.0f, 600.0f, 56.0f), "",
                              typesize::Body, palette::Text);
  GameObject& bar = Placed(panel, "Slider", 360.0f, 670.0f, 520.0f, 26.0f);
  screen.slider = &bar.AddComponent<Slider>();
  screen.slider->MinValue = 0.0f;
  screen.slider->MaxValue = static_cast<float>(FirstSliser::kLastStep);
  screen.LoadingInfo = &Label(Placed(panel, "LoadingInfo", 360.0f, 722.0f, 600.0f, 44.0f), "",
                              typesize::Caption, palette::TextMuted);

  // The late hint belongs with the loading lines it explains, not at the foot of the screen;
  // the loader's message and the retry button come under it.
  screen.InterInfo = &Label(Placed(panel, "InterInfo", 360.0f, 776.0f, 640.0f, 44.0f), "",
                            typesize::Caption, palette::TextMuted);

  loader.Info = &Label(Placed(panel, "Info", 360.0f, 866.0f, 640.0f, 56.0f), "", typesize::Body,
                       palette::Error, true);
  Button& retry = CaptionedButton(panel, "Retry", 360.0f, 966.0f, 380.0f, 96.0f, palette::Accent,
                                  kRetryCaption, palette::TextOnAccent);
  retry.Bind(loader, "Retry");
  retry.gameObject().SetActive(false);  // the loader shows it when it stops
  loader.RetryButton = &retry.gameObject();
  Button& play_local = CaptionedButton(panel, "PlayLocal", 360.0f, 1076.0f, 380.0f, 96.0f,
                                       palette::Accent, kPlayLocalCaption, palette::TextOnAccent);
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
    GameObject& kept = scene.CreateObject("Persistent");
    persistent = &kept.AddComponent<Persistent>();
    kept.AddComponent<CloudProgress>().SetEnabled(!settings.ProfilesStayOnDevice);
    kept.AddComponent<StorageWarnings>();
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
  // Before the screens' own components: it turns the layout first in a frame.
  AspectLayout& screen_layout = canvas.AddComponent<AspectLayout>();

  GameObject& account = scene.CreateObject("Account_Manager");
  auto& manager = account.AddComponent<Account_Manager>();
  auto& flow = account.AddComponent<GoogleSignInDemo>();
  flow.account_Manager = &manager;
  flow.SetWebClientId(settings.WebClientId);
  manager.DisConnected_Sprite = std::string(sprite::User);
  manager.Connected_Sprite = std::string(sprite::User);
  manager.PicturesFolder = settings.PicturesFolder;
  manager.imageUrl = "file://" + settings.PicturesFolder + "/default-profile.png";

  StartScreen start = BuildStartScreen(canvas, *persistent, settings, manager, flow);
  GameObject& dsp = BuildLoadingScreen(canvas, settings);
  LayOutStartScreen(screen_layout, *start.Screen);
  LayOutLoadingScreen(screen_layout, *dsp.FindChild("Loading_Panel"));
  persistent->DSP = &dsp;
  manager.DSP = &dsp;
  manager.Signin_Panel = start.Screen;
  BuildSignInForm(canvas, flow, *start.Spinner);
  BuildWarningLine(canvas);
}

}  // namespace zr
