#include "board/Careau.h"

#include <algorithm>

#include "board/InstintiateCareaux.h"
#include "board/SlideHint.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TouchBinder.h"
#include "shell/Demarage.h"

namespace zr {

std::span<const Operation> Careau::Operations() const {
  static constexpr Operation kOperations[] = {
      ZR_OPERATION(Careau, OnDown),
      ZR_OPERATION(Careau, OnDrag),
      ZR_OPERATION(Careau, OnMouseUp),
      ZR_OPERATION(Careau, ClikNoir),
  };
  return kOperations;
}

void Careau::Start() {
  // The board's own when it has one: a search of every object for each of 900 cells was the
  // larger part of building a big board.
  InstintiateCareaux* board = Board();
  demarage = board && board->demarage ? board->demarage : runtime().FindObjectOfType<Demarage>();
  eventTrigger = GetComponent<TouchBinder>();
}

InstintiateCareaux* Careau::Board() {
  // A touch can reach a cell in the frame it goes live, before its Start. A cell is made under
  // its board.
  if (!instintiateCareaux && gameObject().Parent())
    instintiateCareaux = gameObject().Parent()->GetComponent<InstintiateCareaux>();
  if (!instintiateCareaux) instintiateCareaux = runtime().FindObjectOfType<InstintiateCareaux>();
  return instintiateCareaux;
}

void Careau::Update() {
  // Cells of this type stop taking touches while MouveIt is set; the binder is known only after
  // Start.
  if (Type == "B" && eventTrigger) eventTrigger->SetEnabled(!Demarage::MouveIt);
}

Text* Careau::Label() const {
  return gameObject().GetComponentInChildren<Text>();
}

std::string Careau::Shown() const {
  const Text* label = Label();
  return label ? label->Value : std::string();
}

void Careau::Show(std::string letter) {
  if (Text* label = Label()) label->Value = std::move(letter);
}

void Careau::SetColor(Color color) {
  if (!image) image = GetComponent<Image>();
  if (image) image->Color = color;
}

void Careau::SetTextColor(Color color) {
  if (Text* label = Label()) label->Color = color;
}

Vec2 Careau::Position() const {
  const RectTransform* rect = GetComponent<RectTransform>();
  return rect ? rect->LocalRect().Position() : Vec2{};
}

void Careau::OnDown() {
  if (Demarage::MouveIt) return;
  InstintiateCareaux* board = Board();
  if (!board) return;
  InstintiateCareaux::Downed = true;
  board->StopSelectionTask();
  board->DeselectSelected();
  // Replaces whatever an earlier slide left, so the next drag pairs with this cell.
  board->FirstCareauxDraged = {Number};
}

void Careau::OnDrag() {
  InstintiateCareaux* board = Board();
  if (!InstintiateCareaux::Downed || !board) return;
  std::vector<std::int32_t>& touched = board->FirstCareauxDraged;
  // Repeated drags over the pressed cell add nothing: after a press on 12, 12 is ignored and 13
  // makes the pair 12, 13.
  if (touched.size() <= 1 && std::find(touched.begin(), touched.end(), Number) == touched.end())
    touched.push_back(Number);
  if (touched.size() < 2) return;
  // Cleared before the lookup, so later drags of the same press return at the first check.
  InstintiateCareaux::Downed = false;  // one lookup per press
  const int a = touched[0];
  const int b = touched[1];
  log::Info("numbers " + std::to_string(a) + " " + std::to_string(b));
  board->FindEntry(a, b);
  board->Select();
}

void Careau::OnMouseUp() {
  InstintiateCareaux* board = Board();
  // Two numbers in the list mean a slide already made its selection, and the release must not
  // cancel it.
  if (Demarage::MouveIt || !board || board->FirstCareauxDraged.size() > 1) return;
  if (demarage) demarage->WrangSelectedSound();
  if (board->slideHint) board->slideHint->Tapped();
  InstintiateCareaux::Downed = false;
  // The press already took the earlier selection's cells away: its keyboard goes too, or
  // it would stay open typing into nothing.
  board->Cancel();
}

void Careau::ClikNoir() {
  InstintiateCareaux* board = Board();
  if (!board) return;
  log::Info("cancel");
  // Unlike a press or a release, this cancels even while MouveIt is set.
  board->Cancel();
}

}  // namespace zr
