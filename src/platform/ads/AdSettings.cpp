/*
 * Overlays values from a JSON object on the defaults held in the settings struct. Two tables pair
 * key names with member pointers, so one loop per kind of value serves all its keys. A bad value
 * adds a fault and the loop goes on, while text that is not an object ends the parse. The folder
 * reader logs either outcome and still returns usable settings.
 */
#include "platform/ads/AdSettings.h"

#include <simdjson.h>

#include <cmath>

#include "platform/json/JsonDocument.h"
#include "platform/runtime/Log.h"
#include "platform/storage/DataFolder.h"

namespace zr {
namespace {

// A JSON key and the member it fills; a further text setting needs only a member and a table row.
struct TextKey {
  std::string_view Name;
  std::string AdSettings::*Field;
};
struct SecondsKey {
  std::string_view Name;
  double AdSettings::*Field;
};

constexpr TextKey kTextKeys[] = {
    {"idApp", &AdSettings::idApp},
    {"idBanner", &AdSettings::idBanner},
    {"idInterstitial", &AdSettings::idInterstitial},
    {"idReward", &AdSettings::idReward},
    {"idReward2", &AdSettings::idReward2},
    {"idReward3", &AdSettings::idReward3},
    {"RequestKeyword", &AdSettings::RequestKeyword},
};
constexpr SecondsKey kSecondsKeys[] = {
    {"FrequencyCapSeconds", &AdSettings::FrequencyCapSeconds},
    {"LoadDelaySeconds", &AdSettings::LoadDelaySeconds},
};

std::string Fault(std::string_view key, std::string_view why) {
  return "ad settings: " + std::string(key) + " " + std::string(why) + ", the built-in value stays";
}

}  // namespace

Result<ParsedAdSettings> ParseAdSettings(std::string_view json) {
  Result<JsonDocument> document = JsonDocument::Parse(json);
  if (!document) return Error{"ad settings are " + document.ErrorMessage()};
  simdjson::dom::object object;
  // simdjson's get returns an error code, so a true condition here and in the loops below means
  // failure.
  if (document.Value().Root().get(object))
    return Error{std::string("ad settings are ") + JsonKindName(document.Value().Root()) +
                 ", not an object"};

  ParsedAdSettings parsed;
  for (const TextKey& key : kTextKeys) {
    simdjson::dom::element value;
    // An absent key is not a fault; the default stays without a message.
    if (object.at_key(key.Name).get(value)) continue;
    std::string_view text;
    if (value.get_string().get(text)) {
      parsed.Faults.push_back(
          Fault(key.Name, std::string("is ") + JsonKindName(value) + ", not a string"));
    } else if (text.empty()) {
      parsed.Faults.push_back(Fault(key.Name, "is empty"));
    } else {
      // Copied because text is only a view into simdjson's buffers, which the settings must not
      // depend on.
      parsed.Settings.*key.Field = std::string(text);
    }
  }
  for (const SecondsKey& key : kSecondsKeys) {
    simdjson::dom::element value;
    if (object.at_key(key.Name).get(value)) continue;
    double seconds = 0.0;
    if (value.get_double().get(seconds)) {  // whole numbers read as doubles too
      parsed.Faults.push_back(
          Fault(key.Name, std::string("is ") + JsonKindName(value) + ", not a number"));
      continue;
    }
    // NaN compares false with < 0.0, so the range test alone would let it through; 0 is accepted.
    if (!std::isfinite(seconds) || seconds < 0.0) {
      parsed.Faults.push_back(Fault(key.Name, "is not a number of seconds of 0 or more"));
      continue;
    }
    parsed.Settings.*key.Field = seconds;
  }
  return parsed;
}

AdSettings ReadAdSettings(const DataFolder& folder) {
  // Having no file is the normal case and logs nothing, unlike a file that exists but cannot be
  // read.
  if (!folder.Exists(kAdSettingsFile)) return {};
  Result<std::string> text = folder.Read(kAdSettingsFile);
  if (!text) {
    log::Error("ad settings not read, the built-in values stay: " + text.ErrorMessage());
    return {};
  }
  Result<ParsedAdSettings> parsed = ParseAdSettings(text.Value());
  if (!parsed) {
    log::Error(parsed.ErrorMessage() + ": the built-in values stay");
    return {};
  }
  for (const std::string& fault : parsed.Value().Faults) log::Error(fault);
  return parsed.Value().Settings;
}

}  // namespace zr
