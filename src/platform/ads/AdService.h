#pragma once
// What the game asks of an ad service, in the shape of a phone ad library: a banner view at
// an edge of the screen, and a full-screen interstitial and three rewarded ads, each loaded
// afresh with an ad request for its ad unit ID, queried, shown and destroyed.
//
// Events: each full-screen ad reports its life to the handler given when it was loaded,
// always on the main thread and never inside the call that caused it (a phone backend queues
// the library's callbacks onto the main thread). Events of an ad that was replaced, destroyed
// or detached are dropped.
//
// Frequency cap: a service may refuse ads the player did not ask for (AdPlacement::Unasked)
// for a while after an ad was on screen. A refused show is dropped: the ad stays loaded and no
// event comes. A show the player asked for is never refused.

#include <functional>
#include <optional>
#include <string_view>

#include "platform/ads/AdRequest.h"

namespace zr {

enum class AdUnit { Banner, Interstitial, Rewarded1, Rewarded2, Rewarded3 };
enum class AdEvent { Loaded, FailedToLoad, Opening, FailedToShow, Closed, EarnedReward };
enum class AdPlacement {
  Asked,    // the player asked for it (a hint paid by an ad)
  Unasked,  // it comes by itself (a grid change, the menu, the announced interstitial)
};
enum class AdPosition { Top, Bottom };

// In layout units.
struct AdSize {
  float Width = 0.0f;
  float Height = 0.0f;
};

using AdEventHandler = std::function<void(AdEvent)>;

// "banner", "interstitial", "rewarded1", "rewarded2", "rewarded3".
std::string_view AdUnitName(AdUnit unit);

class AdService {
 public:
  virtual ~AdService() = default;

  // The anchored adaptive banner's size for a portrait screen of that width.
  virtual AdSize AdaptiveBannerSize(float width) const = 0;
  // Creates the banner view for that ad unit ID, of that size at that edge (the whole edge,
  // not a corner), and loads it; it shows itself once loaded. Replaces any banner.
  virtual void LoadBanner(std::string_view unit_id, AdSize size, AdPosition position,
                          const AdRequest& request) = 0;
  // Takes the banner off the screen; it stays until destroyed.
  virtual void HideBanner() = 0;

  // Replaces the unit's full-screen ad with a new one for that ad unit ID and starts loading
  // it. Events of the replaced ad no longer arrive; those of the new one go to on_event.
  virtual void Load(AdUnit unit, std::string_view unit_id, const AdRequest& request,
                    AdEventHandler on_event) = 0;
  // Whether the unit has an ad object at all, loaded or not.
  virtual bool HasAd(AdUnit unit) const = 0;
  // The service's own answer: the unit's ad has loaded and can be shown now.
  virtual bool IsLoaded(AdUnit unit) const = 0;
  virtual void Show(AdUnit unit, AdPlacement placement) = 0;
  // The unit's ad keeps living (and may stay on screen), but its events no longer arrive.
  virtual void Detach(AdUnit unit) = 0;
  // Drops the unit's ad (the banner: takes it off the screen); its events no longer arrive.
  virtual void Destroy(AdUnit unit) = 0;

  // What is on screen: a loaded, shown banner; the full-screen ad, if any.
  virtual bool BannerOnScreen() const = 0;
  virtual std::optional<AdUnit> FullScreenAd() const = 0;
};

}  // namespace zr
