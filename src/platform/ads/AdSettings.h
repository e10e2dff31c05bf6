#pragma once
// The ad configuration of the game: the app's ad identifier, the five ad unit IDs, the
// request keyword, and the house ads' frequency cap and load delay. Every value is built in;
// the data folder's "ads.json" overrides them key by key, e.g.
//   {"idBanner":"ca-app-.../123","FrequencyCapSeconds":240}
// A key with a value of the wrong kind is reported and keeps its built-in value; unknown keys
// are ignored, so a file written for a later version still works.

#include <string>
#include <string_view>
#include <vector>

#include "platform/Result.h"

namespace zr {

class DataFolder;

inline constexpr std::string_view kAdSettingsFile = "/ads.json";

struct AdSettings {
  std::string idApp = "zerunda-house";
  std::string idBanner = "zerunda-house/banner";
  std::string idInterstitial = "zerunda-house/interstitial";
  std::string idReward = "zerunda-house/rewarded-1";
  std::string idReward2 = "zerunda-house/rewarded-2";
  std::string idReward3 = "zerunda-house/rewarded-3";
  std::string RequestKeyword = "word-games";
  // Ads the player did not ask for come at most once in this many seconds of game time;
  // 0 turns the cap off.
  double FrequencyCapSeconds = 180.0;
  // How long a house ad takes to "load", in seconds of game time.
  double LoadDelaySeconds = 1.0;
};

struct ParsedAdSettings {
  AdSettings Settings;
  std::vector<std::string> Faults;  // one line per key that kept its built-in value
};

// The built-in values overridden by the JSON object `json`. Text that is not a JSON object
// is an error; a bad key is a fault and keeps its built-in value.
Result<ParsedAdSettings> ParseAdSettings(std::string_view json);

// The built-in values overridden by the folder's ads.json when there is one. Every fault is
// written to the log as an error line; a file that cannot be read changes nothing.
AdSettings ReadAdSettings(const DataFolder& folder);

}  // namespace zr
