#pragma once
// What the game asks of an ad service: ads for five units (the banner, the interstitial and
// three rewarded slots), each loaded afresh on request, queried, shown and destroyed. The
// service reports each ad's events on the main thread, to the handler given when it was loaded.

#include <functional>
#include <string_view>

namespace zr {

enum class AdUnit { Banner, Interstitial, Rewarded1, Rewarded2, Rewarded3 };
enum class AdEvent { Loaded, FailedToLoad, Opening, FailedToShow, Closed, EarnedReward };

using AdEventHandler = std::function<void(AdEvent)>;

class AdService {
 public:
  virtual ~AdService() = default;

  // Replaces the unit's ad with a new one for that ad unit ID and starts loading it. Events of
  // the replaced ad no longer arrive; those of the new one go to on_event.
  virtual void Load(AdUnit unit, std::string_view unit_id, AdEventHandler on_event) = 0;
  // Whether the unit has an ad object at all, loaded or not.
  virtual bool HasAd(AdUnit unit) const = 0;
  // The service's own answer: the unit's ad has loaded and can be shown now.
  virtual bool IsLoaded(AdUnit unit) const = 0;
  virtual void Show(AdUnit unit) = 0;
  virtual void Destroy(AdUnit unit) = 0;
};

}  // namespace zr
