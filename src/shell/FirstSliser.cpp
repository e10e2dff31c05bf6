/*
 * OnEnable starts a task that moves the bar and writes the step texts, while Update keeps the
 * connection line current on its own, so losing the network does not stop the bar.
 */
#include "shell/FirstSliser.h"

#include "platform/net/Network.h"
#include "platform/runtime/Runtime.h"
#include "shell/Persistent.h"

namespace zr {

std::span<const Operation> FirstSliser::Operations() const {
  static constexpr Operation kOperations[] = {ZR_OPERATION(FirstSliser, after)};
  return kOperations;
}

// Upper bounds are exclusive: 29 still gives the first text and 30 the second. Only 200 reaches
// the last line.
std::string_view FirstSliser::StepText(int i) {
  if (i < 30) return "Initiatize Game...";
  if (i < 60) return "Loading User...";
  if (i < 90) return "Loading Mirvelas...";
  if (i < 130) return "Loading Levels Completed...";
  if (i < 160) return "Loading scors...";
  if (i < kLastStep) return "Loading Finished...";
  return "Start Game...";
}

void FirstSliser::OnEnable() {
  if (InterInfo) InterInfo->Value.clear();
  StartTask(wait());
}

void FirstSliser::Update() {
  if (!LoadingText) return;
  Network* net = runtime().services().Net;
  // A missing network service counts as offline.
  bool reachable = net && net->Reachability() != InternetReachability::NotReachable;
  LoadingText->Value = reachable ? "Loading..." : "Internet Not Exist!!!";
}

Task FirstSliser::wait() {
  // Both ends are included, so there are 201 steps of 0.01 s, about 2 s of requested waiting.
  for (int i = 0; i <= kLastStep; ++i) {
    if (slider) slider->SetValue(static_cast<float>(i));
    if (LoadingInfo && Persistent::connected == Connected::Yes)
      LoadingInfo->Value = std::string(StepText(i));
    co_await WaitForSeconds(0.01);
  }
  co_await WaitForSeconds(0.5);
  Invoke("after", 10.0);
}

void FirstSliser::after() {
  if (InterInfo) InterInfo->Value = std::string(kCheckInternetHint);
}

}  // namespace zr
