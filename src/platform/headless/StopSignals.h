#pragma once
// SIGINT and SIGTERM for a headless run: caught and kept, so that the run ends at the next frame
// with the files it already wrote, and exits with 128 + the signal (130, 143). A window leaves
// them to SDL, which turns them into a quit.

namespace zr {

// Installs the handlers (replacing SDL's, so call after SDL starts). Idempotent.
void CatchStopSignals();
// The signal caught since CatchStopSignals, or 0.
int CaughtStopSignal();

}  // namespace zr
