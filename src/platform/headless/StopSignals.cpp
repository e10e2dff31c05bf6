/*
 * The handler only stores the signal's number in a flag that callers poll; a later signal
 * overwrites an earlier one.
 */
#include "platform/headless/StopSignals.h"

#include <csignal>

namespace zr {
namespace {

volatile std::sig_atomic_t Caught = 0;

void OnStopSignal(int signal) {
  Caught = signal;
}

}  // namespace

void CatchStopSignals() {
  struct sigaction action = {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

int CaughtStopSignal() {
  return Caught;
}

}  // namespace zr
