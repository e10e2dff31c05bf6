#pragma once
// The game keeps cross-object state in static fields, as its objects always have. Every
// fixture resets all of them before and after a test, through this one function, so that no
// test sees another's state; a class that adds static state adds its reset here.

#include "ads/AdManager.h"
#include "board/InstintiateCareaux.h"
#include "shell/Demarage.h"
#include "shell/Persistent.h"

namespace zr::test {

inline void ResetGameStatics() {
  Persistent::ResetStatics();
  AdManager::ResetStatics();
  Demarage::ResetStatics();
  InstintiateCareaux::ResetStatics();
}

}  // namespace zr::test
