#pragma once
// The store pages the game opens: its own page (rating, the share text, the house ads), the
// developer's page (more games) and the sister editions. A build sets them; a link left empty
// hides the buttons that would open it.

#include <string>

namespace zr {

struct StoreLinks {
  std::string Store = "https://zerunda.example/store/zerunda";
  std::string Developer = "https://play.google.com/store/apps/developer?id=Zerunda";
  std::string Classic = "https://zerunda.example/store/zerunda-classic";
  std::string Arabe = "https://zerunda.example/store/zerunda-arabic";
  std::string Photos = "https://zerunda.example/store/zerunda-photos";
  std::string Francais = "https://zerunda.example/store/zerunda-francais";
};

}  // namespace zr
