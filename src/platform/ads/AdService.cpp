/*
 * Maps each ad unit to a fixed lower-case name; a value outside the enumeration leaves the switch
 * and gives "banner".
 */
#include "platform/ads/AdService.h"

namespace zr {

std::string_view AdUnitName(AdUnit unit) {
  switch (unit) {
    case AdUnit::Banner:
      return "banner";
    case AdUnit::Interstitial:
      return "interstitial";
    case AdUnit::Rewarded1:
      return "rewarded1";
    case AdUnit::Rewarded2:
      return "rewarded2";
    case AdUnit::Rewarded3:
      return "rewarded3";
  }
  return "banner";
}

}  // namespace zr
