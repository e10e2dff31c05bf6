#pragma once
// One cell of the board. A letter cell (type "B") holds one letter in its child text label and
// takes the touches that select a word; a clue cell (type "N") only cancels when tapped.

#include <cstdint>
#include <string>

#include "platform/runtime/Component.h"
#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"

namespace zr {

class Demarage;
class Image;
class InstintiateCareaux;
class Text;
class TouchBinder;

class Careau final : public ComponentOf<Careau> {
 public:
  static constexpr std::string_view kClassName = "Careau";
  std::span<const Operation> Operations() const override;

  std::string CorrectCharacter;  // the solution letter; empty for clue cells
  std::string Type;              // "N" clue cell, "B" letter cell
  std::int32_t Number = 0;       // the cell index
  Image* image = nullptr;        // the background; its colour shows selection

  Careau() = default;
  // A clone finds its own widgets: pointers into the template are not copied.
  Careau(const Careau& other)
      : ComponentOf(other),
        CorrectCharacter(other.CorrectCharacter),
        Type(other.Type),
        Number(other.Number) {}

  void Start() override;
  void Update() override;

  // Touch handlers.
  void OnDown();
  void OnDrag();
  void OnMouseUp();
  void ClikNoir();

  // The letter shown: the child label's text, empty or one character. Usable from the moment
  // the cell is cloned, before its first frame.
  std::string Shown() const;
  void Show(std::string letter);
  bool IsEmpty() const { return Shown().empty(); }
  void SetColor(Color color);
  void SetTextColor(Color color);
  // Where the layout put the cell, in the board's rectangle.
  Vec2 Position() const;

 private:
  InstintiateCareaux* Board();
  Text* Label() const;

  InstintiateCareaux* instintiateCareaux = nullptr;
  Demarage* demarage = nullptr;
  TouchBinder* eventTrigger = nullptr;
};

}  // namespace zr
