#pragma once
// When to ask again for an ad that failed to load: 1 s after the first failure, then twice as
// long after each further one, at most 60 s; a load that succeeds starts over at 1 s. Offline,
// an immediate retry would be a tight loop of requests for as long as the game runs.

#include <optional>

namespace zr {

class RetryBackoff {
 public:
  static constexpr double kFirstSeconds = 1.0;
  static constexpr double kLongestSeconds = 60.0;

  // A load failed at `now`: the next try is due after the current delay, which then doubles.
  void Failed(double now);
  void Succeeded();
  // The request went out some other way: nothing is due any more (the delay stays).
  void Cancel() { Due.reset(); }
  // True once, when the retry is due at `now`.
  bool TakeDue(double now);

  std::optional<double> DueAt() const { return Due; }
  double NextDelay() const { return Delay; }

 private:
  double Delay = kFirstSeconds;
  std::optional<double> Due;
};

}  // namespace zr
