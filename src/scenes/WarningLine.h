#pragma once
// The warning line both scenes carry over their other widgets (LogManager): a red pill near
// the top of the screen, hidden until a message comes.

namespace zr {

class GameObject;
class LogManager;

// Adds it as the last child of the canvas, so that it is drawn over everything else.
LogManager& BuildWarningLine(GameObject& canvas);

}  // namespace zr
