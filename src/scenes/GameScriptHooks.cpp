/*
 * Lets a script driver play the running game and read its state back. Each hook looks its object
 * up again on every call, so none keeps a pointer across a scene change; they do hold the runtime
 * by reference, and it must outlive them. Cells and keys are handed out as the components that
 * take touches and presses, while the dump writes the current state as one JSON object without
 * changing it. Objects missing from the current scene give null, empty or default results.
 */
#include "scenes/GameScriptHooks.h"

#include <algorithm>
#include <cmath>

#include "account/Account_Manager.h"
#include "account/GoogleSignInDemo.h"
#include "account/LogManager.h"
#include "account/LogoName.h"
#include "board/Careau.h"
#include "board/ClavierButtons.h"
#include "board/InstintiateCareaux.h"
#include "data/RecordJson.h"
#include "platform/identity/LocalBrowser.h"
#include "platform/json/JsonWriter.h"
#include "platform/links/Application.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TouchBinder.h"
#include "scenes/AdDump.h"
#include "scenes/GameScene.h"
#include "scenes/PersistentScene.h"
#include "share/PanZoom.h"
#include "share/Share.h"
#include "share/ShareNotice.h"
#include "shell/Demarage.h"
#include "shell/Persistent.h"

namespace zr {
namespace {

std::string_view ConnectedName(Connected connected) {
  switch (connected) {
    case Connected::NotSelected:
      return "NotSelected";
    case Connected::No:
      return "No";
    case Connected::Yes:
      return "Yes";
  }
  // Reached only by a value outside the three cases, such as one cast from an integer.
  return "NotSelected";
}

// A missing label and an empty one both read as an empty string.
std::string LabelText(const Text* label) {
  return label ? label->Value : std::string();
}

// account, info, badge, links.
void WriteAccountState(JsonWriter& out, const Runtime& runtime) {
  // The account screen's account; elsewhere what it copied into the state object.
  Account account;
  // The account screen wins over the saved state, since its account may not have been copied there
  // yet. With neither present, the default Account is still written, so the key never disappears.
  if (const Account_Manager* manager = runtime.FindObjectOfType<Account_Manager>()) {
    account = manager->account;
  } else if (const Persistent* state = Persistent::instance) {
    account = {state->UserName, state->UserEmail, state->UserID, state->UserImageUrl};
  }
  out.Key("account");
  WriteRecord(out, account);
  const GoogleSignInDemo* flow = runtime.FindObjectOfType<GoogleSignInDemo>();
  out.Key("info");
  out.String(flow ? LabelText(flow->infoText) : std::string());
  out.Key("badge");
  // Null means there is no badge in the scene; a badge with blank texts gives two empty strings
  // instead.
  const LogoName* badge = runtime.FindObjectOfType<LogoName>();
  if (badge) {
    out.BeginArray();
    out.String(LabelText(badge->textInside));
    out.String(LabelText(badge->textOutside));
    out.EndArray();
  } else {
    out.Null();
  }
  out.Key("links");
  out.BeginArray();
  // Only the recording application keeps its links. With any other one, or none, the cast yields
  // null and the array stays empty.
  if (const auto* links = dynamic_cast<const RecordedApplication*>(runtime.services().App))
    for (const std::string& link : links->OpenedLinks()) out.String(link);
  out.EndArray();
}

}  // namespace

ScriptHooks MakeGameScriptHooks(Runtime& runtime) {
  ScriptHooks hooks;
  hooks.Cell = [&runtime](int index) -> TouchBinder* {
    InstintiateCareaux* board = runtime.FindObjectOfType<InstintiateCareaux>();
    // With 100 cells, index 99 is the last one accepted; 100 and negative numbers give null.
    if (!board || index < 0 || static_cast<std::size_t>(index) >= board->instintiatedCareaux.size())
      return nullptr;
    return board->instintiatedCareaux[static_cast<std::size_t>(index)]->GetComponent<TouchBinder>();
  };
  hooks.SelectionSettled = [&runtime] {
    InstintiateCareaux* board = runtime.FindObjectOfType<InstintiateCareaux>();
    // A scene without a board counts as settled, so waiting on this hook cannot hang there.
    return !board || !board->IsPresentingSelection();
  };
  // The match is on the plain letter stored in the key, not on its caption, which is shaped for
  // display and may hold different characters.
  hooks.Key = [&runtime](std::string_view character) -> Button* {
    // Hidden keys too: the driver then says the key cannot be pressed, not that none exists.
    for (GameObject* object : runtime.AllObjects())
      if (auto* key = object->GetComponent<ClavierButtons>(); key && key->character == character)
        return object->GetComponent<Button>();
    return nullptr;
  };
  hooks.KeyWritten = [&runtime] {
    // Keys are looked up among live objects only; a key hidden with its keyboard has no task.
    for (ClavierButtons* key : runtime.FindObjectsOfType<ClavierButtons>())
      if (key->PendingPresses() > 0) return false;
    // Also the answer when no key is live, as in a scene without a keyboard.
    return true;
  };
  hooks.DeleteKey = [&runtime]() -> Button* {
    // The key is recognised by the operation it is bound to, not by its object's name. Renaming
    // the object is harmless; changing the bound operation's name makes this return null.
    for (GameObject* object : runtime.AllObjects())
      if (auto* button = object->GetComponent<Button>();
          button && button->IsBoundTo(InstintiateCareaux::kClassName, "DeleteOneCharacter"))
        return button;
    return nullptr;
  };
  hooks.WheelPoint = [&runtime]() -> std::optional<Vec2> {
    const PanZoom* zoom = runtime.FindObjectOfType<PanZoom>();
    if (!zoom || !zoom->ParentLocalScale) return std::nullopt;
    // The game scene sets this to the board's fixed area, so the point does not move when the
    // board is zoomed or panned. It is in world units, unlike the dump's cells, which are
    // converted to pixels.
    return zoom->ParentLocalScale->WorldRect().Center();
  };
  hooks.Dump = [&runtime] { return DumpGameState(runtime); };
  hooks.LinksOpened = [&runtime]() -> std::size_t {
    auto* recorded = dynamic_cast<RecordedApplication*>(runtime.services().App);
    // Zero stands both for no link opened and for an application that does not record links.
    return recorded ? recorded->OpenedLinks().size() : 0;
  };
  hooks.BrowseLastLink = [&runtime]() -> Status {
    auto* recorded = dynamic_cast<RecordedApplication*>(runtime.services().App);
    if (!recorded || recorded->OpenedLinks().empty()) return Error{"the game has opened no link"};
    return BrowseLocally(recorded->OpenedLinks().back());
  };
  return hooks;
}

// Calls the key's Write directly instead of pressing its button, so a hidden keyboard does not
// stop it. It acts only while the board is presenting a selection, and returns after the first
// matching key so that the letter is written once. An unknown letter does nothing.
void TypeWithKeyboardHidden(Runtime& runtime, std::string_view letter) {
  InstintiateCareaux* board = runtime.FindObjectOfType<InstintiateCareaux>();
  if (!board || !board->IsPresentingSelection()) return;
  for (GameObject* object : runtime.AllObjects())
    if (auto* key = object->GetComponent<ClavierButtons>(); key && key->character == letter) {
      key->Write();
      return;
    }
}

std::string DumpGameState(const Runtime& runtime) {
  const Demarage* controller = runtime.FindObjectOfType<Demarage>();
  const InstintiateCareaux* board = runtime.FindObjectOfType<InstintiateCareaux>();
  const Persistent* state = Persistent::instance;
  // Without a controller the mode falls back to All, and the index below is derived from that same
  // fallback.
  const TypeMirvela mode = controller ? controller->typeMirvela : TypeMirvela::All;
  // A board can exist before it has a grid. The fill, solution and cells are then written empty,
  // while the question and answer labels are still read.
  const bool grid_shown = board && board->HasGrid();

  JsonWriter out;
  out.BeginObject();
  out.Key("scene");
  out.String(runtime.ActiveSceneName());
  out.Key("mode");
  out.String(TypeMirvelaName(mode));
  out.Key("index");
  out.Int(Demarage::IndexOf(mode));
  out.Key("grids");
  out.Int(state ? static_cast<std::int64_t>(state->levels.level.size()) : 0);
  out.Key("score");
  // The score, hint, sound and click counter are static members, so they are reported even where
  // no controller exists.
  out.Int(Demarage::ScorGenerale);
  out.Key("fill");
  out.String(grid_shown ? board->CreatedLine : std::string());
  out.Key("solution");
  out.String(grid_shown ? board->HorLine : std::string());
  out.Key("question");
  out.String(board ? LabelText(board->Question) : std::string());
  out.Key("answer");
  out.String(board ? LabelText(board->Answer) : std::string());
  out.Key("slots");
  out.BeginArray();
  if (board)
    for (const std::string& slot : board->TashihListToView) out.String(slot);
  out.EndArray();
  out.Key("selected");
  out.BeginArray();
  if (board)
    for (const Careau* cell : board->CareauxSelected) out.Int(cell->Number);
  out.EndArray();
  out.Key("shown");
  out.BeginArray();
  for (const GameObject* object : runtime.AllObjects()) {
    const std::string& name = object->Name();
    // A panel is reported only if its exact name is in one of the two lists, so a new panel must
    // be added there.
    const bool panel =
        std::find(std::begin(kGamePanels), std::end(kGamePanels), name) != std::end(kGamePanels) ||
        std::find(std::begin(kPersistentPanels), std::end(kPersistentPanels), name) !=
            std::end(kPersistentPanels);
    // Parents count too: LoadNewButton may be active itself, yet it is left out while the Menu
    // above it is hidden.
    if (panel && object->ActiveInHierarchy()) out.String(name);
  }
  out.EndArray();
  out.Key("hint");
  out.Bool(Demarage::PlayerWhantHelp);
  out.Key("sound");
  out.Int(Demarage::Sound);
  out.Key("clicks_left");
  out.Int(Demarage::CountClickForads);
  out.Key("connected");
  out.String(ConnectedName(Persistent::connected));
  out.Key("old_last");
  out.Int(state ? state->OldLastMirvela : 0);
  out.Key("new_last");
  out.Int(state ? state->NewLastMirvela : 0);
  out.Key("warning");
  out.String(LogManager::Instance ? LogManager::Instance->ShownText() : std::string());
  DumpAds(out);
  const PanZoom* zoom = runtime.FindObjectOfType<PanZoom>();
  // No zoom component reads the same as an unzoomed board, [1, 1].
  const Vec2 scale = zoom ? zoom->Scale() : Vec2{1, 1};
  // For example, 1.1f widens to about 1.10000002; times 1000 it rounds to 1100, and dividing gives
  // 1.1.
  out.Key("zoom");
  out.BeginArray();
  // Thousandths: the scale is a float, and a script compares it as written.
  for (float axis : {scale.X, scale.Y}) out.Number(std::round(axis * 1000.0) / 1000.0);
  out.EndArray();
  bool sharing = false;
  const ShareNotice* notice = nullptr;
  // One pass serves both keys. The scene has several share buttons, and a single busy one is
  // enough to set the flag. The notice is picked up even while hidden; whether it is visible is
  // checked when its picture is written.
  for (const GameObject* object : runtime.AllObjects()) {
    if (const Share* share = object->GetComponent<Share>(); share && share->IsProcessing())
      sharing = true;
    if (const ShareNotice* found = object->GetComponent<ShareNotice>()) notice = found;
  }
  out.Key("sharing");
  out.Bool(sharing);
  out.Key("share_notice");
  out.String(notice && notice->gameObject().ActiveInHierarchy() ? notice->Picture()
                                                                : std::string());
  WriteAccountState(out, runtime);
  out.Key("cells");
  out.BeginArray();
  if (grid_shown) {
    const ScreenMapping screen =
        runtime.services().Input ? runtime.services().Input->Screen() : ScreenMapping{};
    // Cells keep the board's own order, so position n here is the cell that the Cell hook returns
    // for index n.
    for (const Careau* cell : board->instintiatedCareaux) {
      const auto* rect = cell->GetComponent<RectTransform>();
      // A cell without a transform still gets an entry, made from an empty rectangle, so later
      // cells keep their positions.
      const Rect pixels = screen.ToPixelRect(rect ? rect->WorldRect() : Rect{});
      out.BeginArray();
      // Each value is rounded separately to the nearest pixel, halves away from zero: 59.5 becomes
      // 60.
      for (float value : {pixels.X, pixels.Y, pixels.Width, pixels.Height})
        out.Int(std::lround(value));
      out.EndArray();
    }
  }
  out.EndArray();
  out.Key("grid_label");
  out.String(board ? LabelText(board->MirvelaNumber) : std::string());
  out.EndObject();
  return out.Take();
}

}  // namespace zr
