#pragma once
// The ads' part of the script driver's dump:
//   "ads": {"slots":[s1,s2,s3],"interstitial":bool,"banner":bool,"showing":NAME|null}
//     the rewarded slots' states (0-6), whether an interstitial is loaded, whether a banner is
//     on screen, which full-screen ad is on screen ("interstitial", "rewarded1", ...)
//   "house_ad": {"countdown":N,"closable":bool}|null
//     the house card on screen: the whole seconds its countdown shows, and whether its close
//     button may be pressed

namespace zr {

class JsonWriter;

void DumpAds(JsonWriter& out);

}  // namespace zr
