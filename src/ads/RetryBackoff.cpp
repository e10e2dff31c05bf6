/*
 * Holds at most one pending retry, which TakeDue consumes; a delay of 32 s grows to 60, not 64.
 */
#include "ads/RetryBackoff.h"

#include <algorithm>

namespace zr {

void RetryBackoff::Failed(double now) {
  Due = now + Delay;
  Delay = std::min(Delay * 2.0, kLongestSeconds);
}

void RetryBackoff::Succeeded() {
  Delay = kFirstSeconds;
  Due.reset();
}

bool RetryBackoff::TakeDue(double now) {
  if (!Due || now + 1e-9 < *Due) return false;
  Due.reset();
  return true;
}

}  // namespace zr
