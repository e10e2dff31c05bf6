#include "scenes/GameScene.h"

#include <array>

#include "account/GameManager.h"
#include "account/LogoName.h"
#include "account/NameCollecter.h"
#include "account/Notification.h"
#include "ads/BannerStrip.h"
#include "ads/ControllButtonAds.h"
#include "board/BoardFit.h"
#include "board/Careau.h"
#include "board/ClavierButtons.h"
#include "board/InstintiateCareaux.h"
#include "board/SlideHint.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/text/ArabicShaper.h"
#include "platform/ui/Animator.h"
#include "platform/ui/AspectLayout.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TouchBinder.h"
#include "scenes/GameClips.h"
#include "scenes/GameLayout.h"
#include "scenes/HideWithoutLink.h"
#include "scenes/HintArmedMark.h"
#include "scenes/Palette.h"
#include "scenes/PromoPanel.h"
#include "scenes/QuitConfirm.h"
#include "scenes/SeriesSolvedNotice.h"
#include "scenes/SlotBoxes.h"
#include "scenes/SuccessCard.h"
#include "scenes/TapAway.h"
#include "scenes/WarningLine.h"
#include "scenes/WordFeedback.h"
#include "share/BoardPan.h"
#include "share/PanZoom.h"
#include "share/Share.h"
#include "share/ShareNotice.h"
#include "shell/ControllNew.h"
#include "shell/Demarage.h"
#include "shell/Hideer.h"
#include "shell/LoadNew.h"
#include "shell/Persistent.h"
#include "shell/PlayManager.h"

namespace zr {
namespace {

// Widths of the portrait screen: the parts drawn on it are pinned to its edges or its middle.
constexpr float kScreenWidth = GameLayout::kColumnWidth;
constexpr float kCell = GameLayout::kCell;

// The keyboard, each row read right to left as on an Arabic keyboard: the 28 letters, the
// hamza forms, taa marbuta and alif maqsura.
constexpr std::array<std::array<const char*, 12>, 3> kKeyRows = {{
    {"ض", "ص", "ث", "ق", "ف", "غ", "ع", "ه", "خ", "ح", "ج", "د"},
    {"ش", "س", "ي", "ب", "ل", "ا", "ت", "ن", "م", "ك", "ط", "ذ"},
    {"ئ", "ء", "ؤ", "ر", "ى", "ة", "و", "ز", "ظ", "أ", "إ", "آ"},
}};

// A child placed at (x, y) from the parent's top-left corner, with that size.
RectTransform& Box(GameObject& object, Rect rect) {
  auto& transform = object.AddComponent<RectTransform>();
  transform.Pivot = {0.0f, 0.0f};
  transform.Place({0.0f, 0.0f}, rect.Size(), rect.Position());
  return transform;
}

// Holds a child placed by Box on the portrait screen's width at one point of its parent's
// width (0 the left edge, 0.5 the middle, 1 the right edge), at the same height.
void PinAcross(GameObject& object, float anchor_x) {
  auto& rect = *object.GetComponent<RectTransform>();
  const Vec2 reference{kScreenWidth, 0.0f};
  Anchoring::Pinned(rect.AnchoredRect(reference), {anchor_x, 0.0f}, reference).ApplyTo(rect);
}

// Holds a panel drawn on the portrait screen at one point of a parent of any shape.
GameObject& PinOnScreen(GameObject& panel, Vec2 anchor) {
  auto& rect = *panel.GetComponent<RectTransform>();
  PinnedOnReference(rect.AnchoredRect(kPortraitScreen), anchor).ApplyTo(rect);
  return panel;
}

// A card in the middle of the screen.
GameObject& Centred(GameObject& card) {
  return PinOnScreen(card, {0.5f, 0.5f});
}

GameObject& Panel(GameObject& parent, std::string name, Rect rect, Color color,
                  std::string_view sprite = {}) {
  GameObject& panel = parent.CreateChild(std::move(name));
  Box(panel, rect);
  Image& image = panel.AddComponent<Image>();
  image.Color = color;
  image.Sprite = std::string(sprite);
  return panel;
}

GameObject& FullScreen(GameObject& parent, std::string name, Color color) {
  GameObject& panel = parent.CreateChild(std::move(name));
  panel.AddComponent<RectTransform>().Stretch();
  panel.AddComponent<Image>().Color = color;
  return panel;
}

Text& Label(GameObject& parent, std::string name, Rect rect, std::string text, float size,
            Color color) {
  GameObject& object = parent.CreateChild(std::move(name));
  Box(object, rect);
  Text& label = object.AddComponent<Text>();
  label.Value = std::move(text);
  label.FontSize = size;
  label.Color = color;
  return label;
}

// A label filling its parent.
Text& Caption(GameObject& parent, std::string text, float size, Color color) {
  GameObject& object = parent.CreateChild("Label");
  object.AddComponent<RectTransform>().Stretch();
  Text& label = object.AddComponent<Text>();
  label.Value = std::move(text);
  label.FontSize = size;
  label.Color = color;
  return label;
}

// A button bound to one operation, with a caption (Arabic captions are shaped here).
GameObject& ActionButton(GameObject& parent, std::string name, Rect rect, Component& target,
                         std::string operation, std::string_view caption,
                         Color face = palette::ButtonFace,
                         std::string_view sprite = sprite::Button) {
  GameObject& object = Panel(parent, std::move(name), rect, face, sprite);
  object.GetComponent<Image>()->CornerRadius = 14.0f;
  object.AddComponent<Button>().Bind(target, std::move(operation));
  if (!caption.empty())
    Caption(object, ShapeArabic(caption), typesize::Button, palette::TextOnAccent);
  return object;
}

// The login badge on a light disc: the person while nobody is signed in, the initials on amber
// for a signed-in player; its state word under it. It opens
// the account screen (LogoName.Signin).
void BuildLoginBadge(GameObject& menu, Rect rect) {
  GameObject& disc = Panel(menu, "AccountButton", rect, palette::KeyFace, sprite::Pill);
  disc.GetComponent<Image>()->CornerRadius = rect.Width * 0.5f;
  Button& login = disc.AddComponent<Button>();
  const float inset = rect.Width * 0.1f;
  GameObject& badge_object =
      Panel(disc, "Badge", {inset, inset, rect.Width - 2 * inset, rect.Height - 2 * inset},
            palette::KeyFace, sprite::User);
  badge_object.GetComponent<Image>()->CornerRadius = rect.Width * 0.5f - inset;
  LogoName& badge = badge_object.AddComponent<LogoName>();
  badge.buttonLogin = &login;
  badge.logo0 = std::string(sprite::User);
  badge.logo1 = std::string(sprite::Pill);
  badge.textInside =
      &Label(badge_object, "Initials", {0, 0, rect.Width - 2 * inset, rect.Height - 2 * inset}, "",
             typesize::Body, palette::LetterText);
  badge.textInside->Bold = true;
  badge.textOutside =
      &Label(menu, "BadgeState", {rect.X - 60, rect.Y + rect.Height + 4, rect.Width + 120, 30}, "",
             20.0f, palette::TextMuted);
}

// The new-grid badge at the top corner of the new-grids button: "1", pulsing, while grids wait.
void AddNewGridBadge(GameObject& button, float width) {
  GameObject& dot =
      Panel(button, "NewGridBadge", {width - 30, -10, 36, 36}, palette::Error, sprite::Pill);
  dot.GetComponent<Image>()->CornerRadius = 18.0f;
  Notification& news = dot.AddComponent<Notification>();
  news.SigneText = &Label(dot, "Digit", {0, 0, 36, 36}, "0", 22.0f, palette::TextOnAccent);
  news.SigneText->Bold = true;
  news.anim = &dot.AddComponent<Animator>();
}

// An icon button: the icon is the button's own image.
GameObject& IconButton(GameObject& parent, std::string name, Rect rect, Component& target,
                       std::string operation, std::string_view icon, Color color = palette::Text) {
  GameObject& object = Panel(parent, std::move(name), rect, color, icon);
  object.AddComponent<Button>().Bind(target, std::move(operation));
  return object;
}

GameObject& CellTemplate(Scene& scene, std::string name, bool letter) {
  GameObject& cell = scene.CreateTemplate(std::move(name));
  cell.AddComponent<RectTransform>();
  Image& image = cell.AddComponent<Image>();
  image.Color = letter ? palette::LetterCell : palette::ClueCell;
  image.Sprite = std::string(letter ? sprite::Tile : sprite::Clue);
  BindCellTouches(cell.AddComponent<TouchBinder>(), letter);
  cell.AddComponent<Careau>();
  Text& label = Caption(cell, "", kCell * typesize::CellLetterShare, palette::LetterText);
  label.Bold = true;
  return cell;
}

// One key per twelfth of the keyboard's width, so the rows fill a keyboard of any width.
GameObject& Key(GameObject& keyboard, std::string name, std::size_t row, std::size_t place,
                Color face) {
  constexpr float kKeyHeight = GameLayout::kKeyHeight;
  // Right to left: the first key of a row is at the right edge.
  const float right = 1.0f - static_cast<float>(place) / 12.0f;
  const float top = 6.0f + kKeyHeight * static_cast<float>(row);
  GameObject& key = Panel(keyboard, std::move(name), {}, face, sprite::Key);
  Anchoring::Spanning({right - 1.0f / 12.0f, 0.0f}, {right, 0.0f}, {2.0f, top + 2.0f},
                      {-2.0f, top + kKeyHeight - 2.0f})
      .ApplyTo(*key.GetComponent<RectTransform>());
  key.GetComponent<Image>()->CornerRadius = 8.0f;
  return key;
}

// The delete key's place: the last row's right end.
constexpr Rect kDeleteKey{kScreenWidth - 182, 6 + 3 * GameLayout::kKeyHeight + 2, 176,
                          GameLayout::kKeyHeight - 4};

void BuildKeyboard(GameObject& keyboard, InstintiateCareaux& board) {
  for (std::size_t row = 0; row < kKeyRows.size(); ++row) {
    for (std::size_t place = 0; place < kKeyRows[row].size(); ++place) {
      const std::string letter = kKeyRows[row][place];
      GameObject& key = Key(keyboard, "Key " + letter, row, place, palette::KeyFace);
      key.AddComponent<SoundPlayer>().Clip = &GameSound(GameClip::KeyClick);
      ClavierButtons& clavier = key.AddComponent<ClavierButtons>();
      clavier.character = letter;
      key.AddComponent<Button>().Bind(clavier, "ClickCharacter");
      Caption(key, ShapeArabic(letter), typesize::Key, palette::KeyText);
    }
  }
  GameObject& erase = Panel(keyboard, "DeleteKey", kDeleteKey, palette::KeyDelete, sprite::Key);
  PinAcross(erase, 1.0f);
  erase.AddComponent<Button>().Bind(board, "DeleteOneCharacter");
  constexpr float kIcon = GameLayout::kKeyHeight - 20;
  Panel(erase, "Icon", {8, 8, kIcon, kIcon}, palette::KeyText, sprite::Delete);
  Label(erase, "Label", {kIcon + 12, 0, kDeleteKey.Width - kIcon - 12, kDeleteKey.Height},
        ShapeArabic("مسح"), typesize::Button, palette::KeyText);
}

// The keyboard's place while no word is selected: the keys at rest, dim and deaf, so the
// screen's foot keeps its look and the board does not move when a word opens the keyboard.
GameObject& BuildRestingKeyboard(GameObject& parent) {
  GameObject& keyboard = parent.CreateChild("RestingKeyboard");
  keyboard.AddComponent<RectTransform>().Pivot = {0.0f, 0.0f};
  keyboard.AddComponent<Image>().Color = palette::Panel;
  for (std::size_t row = 0; row < kKeyRows.size(); ++row)
    for (std::size_t place = 0; place < kKeyRows[row].size(); ++place)
      Caption(Key(keyboard, "Key", row, place, palette::ButtonFace),
              ShapeArabic(kKeyRows[row][place]), typesize::Key, palette::TextMuted);
  GameObject& erase = Panel(keyboard, "DeleteKey", kDeleteKey, palette::ButtonFace, sprite::Key);
  PinAcross(erase, 1.0f);
  constexpr float kIcon = GameLayout::kKeyHeight - 20;
  Panel(erase, "Icon", {8, 8, kIcon, kIcon}, palette::TextMuted, sprite::Delete);
  return keyboard;
}

// The desktop's word after a share; hidden until a share has kept a picture.
ShareNotice& BuildShareNotice(GameObject& root) {
  constexpr float kWidth = kScreenWidth - 80;
  GameObject& card =
      Panel(root, "ShareNotice", {40, 860, kWidth, 300}, palette::Panel, sprite::Panel);
  PinOnScreen(card, {0.5f, 1.0f});  // over the keyboard's place, at any height
  ShareNotice& notice = card.AddComponent<ShareNotice>();
  notice.Message =
      &Label(card, "Message", {24, 20, kWidth - 48, 80}, "", typesize::Body, palette::Text);
  notice.Where =
      &Label(card, "Where", {24, 100, kWidth - 48, 70}, "", typesize::Caption, palette::TextMuted);
  ActionButton(card, "OpenPictureButton", {kWidth - 304, 186, 280, 92}, notice, "OpenPicture",
               "فتح الصورة", palette::Accent);
  ActionButton(card, "CloseNoticeButton", {24, 186, 280, 92}, notice, "Close", "حسناً");
  card.SetActive(false);
  return notice;
}

Share& AddShareButton(GameObject& parent, std::string name, Rect rect, Demarage& controller) {
  GameObject& button = Panel(parent, std::move(name), rect, palette::Text, sprite::Share);
  Share& share = button.AddComponent<Share>();
  share.demarage = &controller;
  button.AddComponent<Button>().Bind(share, "ShareBtnPress");
  return share;
}

}  // namespace

void BindCellTouches(TouchBinder& binder, bool letter_cell) {
  if (letter_cell) {
    binder.BindOperation(TouchEvent::Down, "OnDown");
    binder.BindOperation(TouchEvent::Drag, "OnDrag");
    binder.BindOperation(TouchEvent::Up, "OnMouseUp");
  } else {
    binder.BindOperation(TouchEvent::Down, "ClikNoir");
  }
}

void BuildGameScene(Scene& scene, const GameSceneSettings& settings) {
  GameObject& root = scene.CreateObject("GameCanvas");
  root.AddComponent<RectTransform>().Stretch();
  root.AddComponent<Canvas>();
  root.AddComponent<Image>().Color = palette::Background;
  // First of the scene: it turns the layout before anything else runs in a frame.
  AspectLayout& screen_layout = root.AddComponent<AspectLayout>();
  const GameLayout portrait = GameLayout::Portrait();
  const GameLayout landscape = GameLayout::Landscape();
  auto lay_out = [&](GameObject& object, Anchoring GameLayout::*part) {
    screen_layout.Add(*object.GetComponent<RectTransform>(), portrait.*part, landscape.*part);
  };

  // The controller first: the other objects bind to it.
  GameObject& controller_object = scene.CreateObject("Demarage");
  controller_object.AddComponent<SoundPlayer>();
  Demarage& controller = controller_object.AddComponent<Demarage>();
  controller.MaxCharactersToView = settings.MaxCharactersToView;
  controller.DeveloperPage = settings.DeveloperPage;
  controller.SuccesAnswer = &GameSound(GameClip::SuccesAnswer);
  controller.WrangAnswer = &GameSound(GameClip::WrangAnswer);
  controller.DelleteOneCharacter = &GameSound(GameClip::DelleteOneCharacter);
  controller.SuccesLevel = &GameSound(GameClip::SuccesLevel);
  controller.Selected = &GameSound(GameClip::Selected);
  controller.WrangSelected = &GameSound(GameClip::WrangSelected);

  // ---- the board panel, top to bottom: bar, tools, board, clue, answer, keyboard ----
  GameObject& board_panel = FullScreen(root, "MirvelaPanel", palette::Background);

  GameObject& top_bar = Panel(board_panel, "TopBar", {}, palette::Panel, sprite::Panel);
  lay_out(top_bar, &GameLayout::TopBar);
  IconButton(top_bar, "HomeButton", {640, 16, 64, 64}, controller, "Homee", sprite::Home);
  GameObject& sound_button = IconButton(top_bar, "SoundButton", {560, 16, 64, 64}, controller,
                                        "SoundManager", sprite::SoundOn);
  controller.SoundButtonDown = sound_button.GetComponent<Image>();
  controller.MouveButton =
      &IconButton(top_bar, "MouveButton", {480, 16, 64, 64}, controller, "Mouuve", sprite::Move);
  controller.WriteButton =
      &IconButton(top_bar, "WriteButton", {480, 16, 64, 64}, controller, "Write", sprite::Write);
  for (GameObject* button : {top_bar.FindChild("HomeButton"), &sound_button, controller.MouveButton,
                             controller.WriteButton})
    PinAcross(*button, 1.0f);
  // The score and the grid's number, each over its caption.
  Text& score = Label(top_bar, "scors", {8, 4, 112, 54}, "0", typesize::Heading, palette::Text);
  score.Bold = true;
  Label(top_bar, "ScoreCaption", {8, 58, 112, 32}, ShapeArabic("النقاط"), typesize::Caption,
        palette::TextMuted);
  Text& number =
      Label(top_bar, "MirvelaNumber", {124, 4, 112, 54}, "0", typesize::Heading, palette::Text);
  Label(top_bar, "NumberCaption", {124, 58, 112, 32}, ShapeArabic("الشبكة"), typesize::Caption,
        palette::TextMuted);
  Share& bar_share = AddShareButton(top_bar, "ShareButton", {248, 16, 64, 64}, controller);
  // Starting the grid over empties every letter, so it is asked first (DelleteAllPanel).
  GameObject& clear_button =
      Panel(top_bar, "ClearGridButton", {326, 20, 136, 56}, palette::ButtonFace, sprite::Pill);
  clear_button.AddComponent<Button>();
  PinAcross(bar_share.gameObject(), 0.5f);
  PinAcross(clear_button, 0.5f);
  Caption(clear_button, ShapeArabic("من جديد"), typesize::Caption, palette::Text);

  // The board: one cell at creation, centred in a frame that scales it to fit the area.
  GameObject& board_area = board_panel.CreateChild("BoardArea");
  RectTransform& area_rect = board_area.AddComponent<RectTransform>();
  area_rect.Pivot = {0.0f, 0.0f};
  lay_out(board_area, &GameLayout::BoardArea);
  GameObject& board_frame = board_area.CreateChild("BoardFrame");
  board_frame.AddComponent<RectTransform>().Stretch();
  BoardFit& fit = board_frame.AddComponent<BoardFit>();
  GameObject& board_object = board_frame.CreateChild("Board");
  auto& board_rect = board_object.AddComponent<RectTransform>();
  board_rect.Place({0.5f, 0.5f}, {kCell, kCell});
  fit.Board = &board_rect;
  // The player's zoom on top of the fit; the area's own scale (1) is the start and the floor.
  board_object.AddComponent<PanZoom>().ParentLocalScale = &area_rect;
  // A zoomed board is moved in move mode, kept inside its area and clipped to it.
  board_object.AddComponent<BoardPan>().Area = &area_rect;
  board_area.AddComponent<RectMask>();
  GridLayout& layout = board_object.AddComponent<GridLayout>();
  layout.CellSize = {kCell, kCell};
  // Column 0 is the left edge, as the grids are built: an across answer lists its cells from
  // the right ("14 13 12"), so it reads right to left.
  layout.StartCorner = GridCorner::UpperLeft;
  board_object.AddComponent<SoundPlayer>();
  InstintiateCareaux& board = board_object.AddComponent<InstintiateCareaux>();
  board.demarage = &controller;
  board.Selected = &GameSound(GameClip::Selected);
  board.SelectedColor = palette::Selected;
  board.NormalColor = palette::LetterCell;
  board.PrefabB = &CellTemplate(scene, "PrefabB", true);
  board.PrefabN = &CellTemplate(scene, "PrefabN", false);
  board.scors = &score;
  board.MirvelaNumber = &number;

  // Arabic reads right to left: the previous grid is to the right, the next to the left, and
  // each arrow points the way it goes.
  GameObject& tools = Panel(board_panel, "ToolBar", {}, palette::Background);
  lay_out(tools, &GameLayout::ToolBar);
  IconButton(tools, "NextButtonGrid", {20, 6, 60, 60}, board, "Next", sprite::Previous);
  PinAcross(
      IconButton(tools, "PrecedentButton", {640, 6, 60, 60}, board, "Precedent", sprite::Next),
      1.0f);
  GameObject& hint = ActionButton(tools, "HintButton", {270, 4, 180, 64}, board, "RequestAide",
                                  "مساعدة", palette::AccentSoft, sprite::Pill);
  PinAcross(hint, 0.5f);
  // The hint's ad badge: shown while a rewarded ad is ready to pay for a hint.
  GameObject& ads_button = IconButton(hint, "AdsButton", {150, -8, 40, 40}, board, "RequestAide",
                                      sprite::Video, palette::Selected);
  tools.AddComponent<ControllButtonAds>().ButtonAds = &ads_button;
  ads_button.SetActive(false);
  // An armed hint: the button glows and a line where the answer goes says what comes.
  HintArmedMark& armed = tools.AddComponent<HintArmedMark>();
  armed.Button = hint.GetComponent<Image>();
  armed.Normal = palette::AccentSoft;
  armed.Armed = palette::Selected;
  GameObject& armed_caption =
      Panel(board_panel, "HintArmedCaption", {}, palette::Selected, sprite::Pill);
  // On the answer's line, which is empty while no word is chosen.
  auto inset = [](Anchoring answer) {
    answer.OffsetMin = answer.OffsetMin + Vec2{90, 0};
    answer.OffsetMax = answer.OffsetMax - Vec2{90, 0};
    return answer;
  };
  screen_layout.Add(*armed_caption.GetComponent<RectTransform>(), inset(portrait.Answer),
                    inset(landscape.Answer));
  Text& armed_text = Label(armed_caption, "Text", {}, ShapeArabic(HintArmedMark::kCaption),
                           typesize::Caption, palette::LetterText);
  armed_text.GetComponent<RectTransform>()->Stretch();
  armed.Caption = &armed_caption;
  armed_caption.SetActive(false);
  // Test tools: fill the grid and check every answer (FillAll), then move on when the grid
  // is sound (VerifierAll).
  controller.FillAndVerificateButton = &ActionButton(
      tools, "FillAndVerificateButton", {100, 4, 150, 64}, board, "FillAll", "حل الكل");
  controller.FillAndVerificateButton->GetComponent<Button>()->Bind(board, "VerifierAll");
  controller.NextButton =
      &ActionButton(tools, "NextButton", {470, 4, 150, 64}, board, "NextForTest", "تخطي");
  PinAcross(*controller.NextButton, 1.0f);

  // The clue (two lines for the long ones) over the answer, both over the keyboard.
  board.Question = &Label(board_panel, "Question", {}, "", typesize::Body, palette::Text);
  lay_out(board.Question->gameObject(), &GameLayout::Clue);
  board.QuestionPanel =
      &Panel(board_panel, "QuestionPanel", {}, palette::PanelRaised, sprite::Slot);
  lay_out(*board.QuestionPanel, &GameLayout::Answer);
  board.Answer = &Label(*board.QuestionPanel, "Answer", {}, "", typesize::Heading, palette::Text);
  board.Answer->GetComponent<RectTransform>()->Stretch();
  // One box per slot: the strip itself is only their place.
  board.QuestionPanel->GetComponent<Image>()->Color = Color{0, 0, 0, 0};
  const SlotLook slot_look{palette::PanelRaised, palette::LetterCell, palette::LetterText};
  GameObject& slot_row = board.QuestionPanel->CreateChild("Slots");
  slot_row.AddComponent<RectTransform>().Stretch();
  AnswerSlots& answer_slots = board.QuestionPanel->AddComponent<AnswerSlots>();
  answer_slots.boxes = &slot_row.AddComponent<SlotBoxes>();
  answer_slots.boxes->MakeBoxes(slot_look);
  answer_slots.Watch(board);
  // A checked word's feedback, where its slots were.
  GameObject& feedback_object = board_panel.CreateChild("WordFeedback");
  feedback_object.AddComponent<RectTransform>();
  lay_out(feedback_object, &GameLayout::Answer);
  WordFeedback& feedback = feedback_object.AddComponent<WordFeedback>();
  GameObject& refused_row = feedback_object.CreateChild("RefusedWord");
  refused_row.AddComponent<RectTransform>().Stretch();
  feedback.Refused = &refused_row.AddComponent<SlotBoxes>();
  feedback.Refused->MakeBoxes(slot_look);
  feedback.RefusedFace = palette::Error;
  feedback.RefusedLetter = palette::TextOnAccent;
  feedback.AnswerPanel = board.QuestionPanel;
  feedback.Watch(board);
  refused_row.SetActive(false);
  lay_out(BuildRestingKeyboard(board_panel), &GameLayout::Keyboard);
  board.ClavierPanel = &Panel(board_panel, "ClavierPanel", {}, palette::Panel);
  lay_out(*board.ClavierPanel, &GameLayout::Keyboard);
  BuildKeyboard(*board.ClavierPanel, board);
  board.QuestionPanel->SetActive(false);
  board.ClavierPanel->SetActive(false);
  // A tap selects nothing: say how a word is chosen, where the keyboard would open.
  GameObject& slide_hint = Panel(board_panel, "SlideHint", {}, palette::PanelRaised, sprite::Pill);
  lay_out(slide_hint, &GameLayout::SlideHint);
  Text& slide_text = Label(slide_hint, "Text", {}, ShapeArabic(SlideHint::kText), typesize::Caption,
                           palette::Text);
  Anchoring::Spanning({0, 0}, {1, 1}, {24, 0}, {-24, 0})
      .ApplyTo(*slide_text.GetComponent<RectTransform>());
  board.slideHint = &slide_hint.AddComponent<SlideHint>();
  slide_hint.SetActive(false);

  // ---- the menu ----
  GameObject& menu = FullScreen(root, "Menu", palette::Background);
  Text& title = Label(menu, "Title", {0, 110, kScreenWidth, 120}, ShapeArabic("كلمات متقاطعة"),
                      typesize::Title, palette::Text);
  title.Bold = true;
  GameObject& notice = BuildSeriesSolvedNotice(menu, {40, 234, kScreenWidth - 80, 150}, controller);
  GameObject& play_all = ActionButton(menu, "PlayAll", {160, 400, 400, 96}, controller, "PlayAll",
                                      "كل الشبكات", palette::Accent);
  ActionButton(menu, "PlayToday", {160, 516, 400, 96}, controller, "PlayToday", "شبكة اليوم",
               palette::AccentSoft);
  ActionButton(menu, "PlayWeeak", {160, 632, 400, 96}, controller, "PlayWeeak", "شبكات الأسبوع",
               palette::AccentSoft);
  ActionButton(menu, "PlayRandom", {160, 748, 400, 96}, controller, "PlayRandom", "شبكة عشوائية",
               palette::AccentSoft);
  // The play button's icon turns into a loading sign once pressed.
  GameObject& play_icon =
      Panel(play_all, "PlayIcon", {332, 26, 44, 44}, palette::TextOnAccent, sprite::Play);
  PlayManager& play_manager = play_icon.AddComponent<PlayManager>();
  play_manager.Play = std::string(sprite::Play);
  play_manager.Load = std::string(sprite::More);
  play_manager.image = play_icon.GetComponent<Image>();
  play_manager.rect = play_icon.GetComponent<RectTransform>();
  play_all.GetComponent<Button>()->Bind(play_manager, "MouveSprite");

  // The new grids: shown by the menu when the loader found grids in the cloud past the local
  // ones; it hides itself once they are downloaded.
  constexpr float kNewGridsWidth = 560.0f;
  GameObject& new_grids =
      Panel(menu, "LoadNewButton", {(kScreenWidth - kNewGridsWidth) / 2, 868, kNewGridsWidth, 88},
            palette::Success, sprite::Pill);
  LoadNew& load_new = new_grids.AddComponent<LoadNew>();
  load_new.button = &new_grids.AddComponent<Button>();
  load_new.button->Bind(load_new, "LoadJson");
  Panel(new_grids, "Icon", {kNewGridsWidth - 68, 22, 44, 44}, palette::TextOnAccent,
        sprite::Download);
  load_new.info =
      &Label(new_grids, "Label", {76, 0, kNewGridsWidth - 152, 88},
             std::string(LoadNew::kReadyCaption), typesize::Body, palette::TextOnAccent);
  load_new.sliderObject =
      &Panel(new_grids, "Spinner", {24, 22, 44, 44}, palette::TextOnAccent, sprite::More);
  load_new.sliderObject->SetActive(false);
  AddNewGridBadge(new_grids, kNewGridsWidth);
  new_grids.SetActive(false);
  menu.AddComponent<ControllNew>().LoaderButton = &new_grids;

  // Rating and the developer's page exist only in the main store.
  // A link the build leaves unset hides its button.
  GameObject& rate =
      IconButton(menu, "RateButton", {80, 1000, 80, 80}, controller, "Rate", sprite::Star);
  rate.AddComponent<Hideer>();
  rate.AddComponent<HideWithoutLink>().Link = [] {
    return Persistent::instance ? Persistent::instance->LinkStore : std::string();
  };
  GameObject& more =
      IconButton(menu, "MoreButton", {200, 1000, 80, 80}, controller, "More", sprite::More);
  more.AddComponent<Hideer>();
  more.AddComponent<HideWithoutLink>().Link = [&controller] { return controller.DeveloperPage; };
  GameObject& promo_button =
      Panel(menu, "PromoButton", {320, 1000, 80, 80}, palette::Text, sprite::Apps);
  BuildLoginBadge(menu, {440, 1000, 80, 80});
  GameObject& quit_button =
      Panel(menu, "QuitButton", {560, 1000, 80, 80}, palette::Text, sprite::Quit);
  // The greetings: the player's name and the word for welcome above the title, and the game's
  // English welcome line at the foot.
  Label(menu, "NameCollecter", {0, 40, kScreenWidth, 60}, "", typesize::Body, palette::TextMuted)
      .gameObject()
      .AddComponent<NameCollecter>();
  GameObject& welcome = menu.CreateChild("GameManager");
  Box(welcome, {0, 1122, kScreenWidth, 40});
  welcome.AddComponent<GameManager>().SetMessageText(&Label(
      welcome, "Label", {0, 0, kScreenWidth, 40}, "", typesize::Caption, palette::TextMuted));
  LayOutMenu(screen_layout, menu);

  // ---- panels over the board ----
  const SuccessPanel success = BuildSuccessPanel(root, controller, board);
  {
    // At the foot above the banner, under the solved grid: across the portrait screen, in
    // the landscape column beside the board.
    const Vec2 card = success.CardSize;
    const float foot = kBannerStripHeight + 12.0f;
    screen_layout.Add(
        *success.Card->GetComponent<RectTransform>(),
        Anchoring::Spanning({0.5f, 1}, {0.5f, 1}, {-card.X / 2, -(foot + card.Y)},
                            {card.X / 2, -foot}),
        Anchoring::Spanning({0, 1}, {0, 1}, {(kScreenWidth - card.X) / 2, -(foot + card.Y)},
                            {(kScreenWidth + card.X) / 2, -foot}));
  }
  Share& card_share = AddShareButton(*success.Card, "ShareButton", success.ShareButton, controller);

  GameObject& confirm = FullScreen(root, "DelleteAllPanel", palette::Overlay);
  GameObject& confirm_card = Centred(
      Panel(confirm, "Card", {80, 440, kScreenWidth - 160, 320}, palette::Panel, sprite::Panel));
  Label(confirm_card, "Text", {20, 40, kScreenWidth - 200, 120},
        ShapeArabic("نمسح كل حروف الشبكة ونبدأ من جديد؟"), typesize::Body, palette::Text);
  GameObject& erase = ActionButton(confirm_card, "DelleteAllButton", {300, 190, 220, 96}, board,
                                   "DelleteAll", "مسح", palette::Accent);
  GameObject& keep =
      Panel(confirm_card, "KeepButton", {40, 190, 220, 96}, palette::ButtonFace, sprite::Button);
  keep.GetComponent<Image>()->CornerRadius = 14.0f;
  keep.AddComponent<Button>();
  Caption(keep, ShapeArabic("إلغاء"), typesize::Button, palette::TextOnAccent);
  for (GameObject* button : {&erase, &keep})
    button->GetComponent<Button>()->AddListener([&confirm] { confirm.SetActive(false); });
  clear_button.GetComponent<Button>()->AddListener([&confirm] { confirm.SetActive(true); });
  confirm.SetActive(false);

  GameObject& help = FullScreen(root, "AideOuPanel", palette::Overlay);
  GameObject& help_card = Centred(
      Panel(help, "Card", {80, 480, kScreenWidth - 160, 240}, palette::Panel, sprite::Panel));
  Panel(help_card, "Icon", {(kScreenWidth - 160) / 2 - 40, 24, 80, 80}, palette::Selected,
        sprite::Help);
  Label(help_card, "Text", {20, 120, kScreenWidth - 200, 100},
        ShapeArabic("الكلمة التي تختارها الآن تُحل لك"), typesize::Body, palette::Text);
  TapAwayCloses(help, help_card, [&board] { board.CloseHelpOu(); });
  help.SetActive(false);

  GameObject& interstitial = FullScreen(root, "InterstitialInWay", palette::Overlay);
  GameObject& notice_card = Centred(Panel(interstitial, "Card", {80, 440, kScreenWidth - 160, 320},
                                          palette::Panel, sprite::Panel));
  Label(notice_card, "Text", {20, 40, kScreenWidth - 200, 120}, ShapeArabic("إعلان قصير ثم نتابع"),
        typesize::Body, palette::Text);
  GameObject& go_on =
      ActionButton(notice_card, "ContinueButton", {110, 190, kScreenWidth - 380, 96}, board,
                   "ContinueAfterAds", "متابعة", palette::Accent);
  go_on.GetComponent<Button>()->AddListener([&interstitial] { interstitial.SetActive(false); });
  interstitial.SetActive(false);

  GameObject& promo = BuildPromoPanel(root, controller);
  promo_button.AddComponent<Button>().AddListener([&promo] { promo.SetActive(true); });

  board.AideOuPanel = &help;
  board.InterstitialInWay = &interstitial;
  controller.SuccesPanel = success.Panel;
  controller.Menu = &menu;
  controller.MirvelaPanel = &board_panel;
  controller.instintiateCareaux = &board;
  controller.AideOuPanel = &help;
  controller.AllSolvedNotice = &notice;
  // Over every panel: a share may start from the success card.
  ShareNotice& share_notice = BuildShareNotice(root);
  bar_share.notice = &share_notice;
  card_share.notice = &share_notice;
  AskBeforeQuitting(quit_button, root, controller, "Quit");
  BuildWarningLine(root);
}

}  // namespace zr
