#pragma once
// Turns pointer events at pixel positions into what the widgets receive, at the input step of
// the next frame:
//   - a button is clicked by a press and a release over the same pressable button;
//   - a touch binder gets Down when a finger touches it, Drag for each binder the held finger
//     reaches (the pressed one included, at every move over it; a far move reaches the
//     binders between in order), and the pressed binder gets Up when the finger is lifted,
//     wherever that is;
//   - the touch list (TouchState) follows the fingers.
// A hit goes to the nearest live button or binder at or above the topmost raycast target
// under the finger; a finger that pressed a button works only that button.
//
// Both backends feed it: events as they come, then BeginFrame() once before each frame. It
// registers itself as the runtime's input service, so components reach the touch list through
// runtime().services().Input. Main thread only.

#include <vector>

#include "platform/ui/Geometry.h"
#include "platform/ui/ScreenMapping.h"
#include "platform/ui/TouchState.h"

namespace zr {

class Button;
class Runtime;
struct DrawItem;
class TouchBinder;

// One mouse-wheel step of a frame: up is positive.
struct WheelStep {
  Vec2 Position;  // pixels, where the pointer was
  float Steps = 0;
  bool Ctrl = false;  // with Ctrl held: a zoom, by desktop habit
};

class PointerInput {
 public:
  // The finger that mouse pointers and the script driver use.
  static constexpr int kMainFinger = 0;
  // A far move is walked in steps of this many pixels (smaller than any cell).
  static constexpr float kSlideSampleStep = 4.0f;

  explicit PointerInput(Runtime& runtime, ScreenMapping screen = ScreenMapping::Fit(720, 1280));
  ~PointerInput();
  PointerInput(const PointerInput&) = delete;
  PointerInput& operator=(const PointerInput&) = delete;

  void SetScreen(const ScreenMapping& screen) { Mapping = screen; }
  const ScreenMapping& Screen() const { return Mapping; }

  // Window events, in pixels.
  void PointerDown(int finger, Vec2 pixel);
  void PointerMove(int finger, Vec2 pixel);
  void PointerUp(int finger, Vec2 pixel);
  void Wheel(Vec2 pixel, float steps, bool ctrl);
  // The next frame's touch list is exactly these touches (the fingers' list resumes after).
  void InjectTouches(std::vector<Touch> touches);

  // The main finger acting on a binder directly, as a finger over it would (script driver):
  // a press on it, a slide reaching it, and the release of the held finger.
  void PressBinder(TouchBinder& binder);
  void SlideBinder(TouchBinder& binder);
  void ReleaseFinger();

  // Queues this frame's events for the runtime's next input step.
  void BeginFrame();

  const TouchState& Touches() const { return TouchList; }
  // The wheel steps delivered at this frame's input step.
  const std::vector<WheelStep>& Wheels() const { return FrameWheels; }
  bool IsFingerDown(int finger) const;

  // A binder or button that is being destroyed is dropped from every finger.
  void Forget(const TouchBinder& binder);
  void Forget(const Button& button);

 private:
  enum class Kind { Down, Move, Up, BinderDown, BinderDrag, Release };
  struct Event {
    Kind What;
    int Finger;
    Vec2 Pixel;
    TouchBinder* Binder = nullptr;
  };
  struct Finger {
    int Id = 0;
    Vec2 Position;
    Vec2 FramePosition;  // where it was when the last touch list was made
    TouchBinder* PressedBinder = nullptr;
    Button* PressedButton = nullptr;
    bool Lifted = false;
    bool Listed = false;  // in a touch list already
  };
  struct Handler {
    TouchBinder* Binder = nullptr;
    Button* ButtonHit = nullptr;
  };

  void Deliver();
  void Apply(const Event& event);
  void Press(int finger, Vec2 pixel, TouchBinder* binder);
  void Lift(Finger& finger);
  Finger* Find(int finger);
  Handler HandlerAt(Vec2 pixel) const;
  Handler HandlerAt(const std::vector<DrawItem>& list, Vec2 pixel) const;
  void SlideAlong(Vec2 from, Vec2 to);
  Vec2 CenterOf(const TouchBinder& binder) const;

  Runtime& Engine;
  ScreenMapping Mapping;
  std::vector<Event> Pending;
  std::vector<WheelStep> PendingWheels;
  std::vector<WheelStep> FrameWheels;
  std::vector<Finger> Fingers;
  std::vector<Touch> Injected;
  bool HasInjected = false;
  TouchState TouchList;
};

}  // namespace zr
