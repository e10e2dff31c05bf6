/*
 * Collects pointer, wheel and script events as they come and acts on them together when the
 * runtime runs the posted input step. Each event is applied in arrival order to a list of fingers,
 * which remember what they pressed; hits are found by a raycast through the canvas draw list, then
 * a walk up the parents. After the events, the touch list is built from the fingers, and only then
 * are lifted ones removed. Widget callbacks therefore run inside that step and not inside the
 * calls that queue events.
 */
#include "platform/ui/PointerInput.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TouchBinder.h"

namespace zr {

PointerInput::PointerInput(Runtime& runtime, ScreenMapping screen)
    : Engine(runtime), Mapping(screen) {
  Engine.services().Input = this;
}

// The service pointer is cleared only if it is still this object, so an input that registered
// later stays in place.
PointerInput::~PointerInput() {
  if (Engine.services().Input == this) Engine.services().Input = nullptr;
}

void PointerInput::PointerDown(int finger, Vec2 pixel) {
  Pending.push_back({Kind::Down, finger, pixel});
}
void PointerInput::PointerMove(int finger, Vec2 pixel) {
  Pending.push_back({Kind::Move, finger, pixel});
}
void PointerInput::PointerUp(int finger, Vec2 pixel) {
  Pending.push_back({Kind::Up, finger, pixel});
}

void PointerInput::Wheel(Vec2 pixel, float steps, bool ctrl) {
  PendingWheels.push_back({pixel, steps, ctrl});
}

// The list is cut to the touch limit, and a second call before the next step replaces the first.
// The flag is separate from the list so that an empty list also counts as injected and yields a
// frame without touches.
void PointerInput::InjectTouches(std::vector<Touch> touches) {
  if (touches.size() > static_cast<std::size_t>(TouchState::kMaxTouches))
    touches.resize(TouchState::kMaxTouches);
  Injected = std::move(touches);
  HasInjected = true;
}

void PointerInput::PressBinder(TouchBinder& binder) {
  Pending.push_back({Kind::BinderDown, kMainFinger, {}, &binder});
}
void PointerInput::SlideBinder(TouchBinder& binder) {
  Pending.push_back({Kind::BinderDrag, kMainFinger, {}, &binder});
}
void PointerInput::ReleaseFinger() {
  Pending.push_back({Kind::Release, kMainFinger, {}});
}

// The posted step captures this object, which must therefore still exist when the runtime runs it.
void PointerInput::BeginFrame() {
  Engine.PostInput([this] { Deliver(); });
}

bool PointerInput::IsFingerDown(int finger) const {
  for (const Finger& candidate : Fingers)
    if (candidate.Id == finger && !candidate.Lifted) return true;
  return false;
}

// Queued events are cleared too, since script presses and slides hold the binder's address until
// the next step; Apply ignores a binder event whose pointer is null.
void PointerInput::Forget(const TouchBinder& binder) {
  for (Finger& finger : Fingers)
    if (finger.PressedBinder == &binder) finger.PressedBinder = nullptr;
  for (Event& event : Pending)
    if (event.Binder == &binder) event.Binder = nullptr;
}

void PointerInput::Forget(const Button& button) {
  for (Finger& finger : Fingers)
    if (finger.PressedButton == &button) finger.PressedButton = nullptr;
}

// Runs once per posted step. The queue is swapped out first, so an event queued by a callback
// waits for the next step and does not extend this loop.
void PointerInput::Deliver() {
  std::vector<Event> events;
  events.swap(Pending);
  for (const Event& event : events) Apply(event);
  // The previous step's wheel steps are replaced even when no new ones came, so a step is seen for
  // one frame only.
  FrameWheels.clear();
  FrameWheels.swap(PendingWheels);

  TouchList.List.clear();
  // Injected touches replace the list for this step only. The fingers still received their events
  // above and are still marked as listed below.
  if (HasInjected) {
    TouchList.List = std::move(Injected);
    Injected.clear();
    HasInjected = false;
  } else {
    // Several moves in a frame merge into one entry: from 100 to 110 to 125 gives a delta of 25. A
    // finger pressed and lifted within one frame appears once, as both new and lifted.
    for (const Finger& finger : Fingers)
      TouchList.List.push_back({finger.Id, finger.Position, finger.Position - finger.FramePosition,
                                !finger.Listed, finger.Lifted});
  }
  // Must follow the list above, which reads the old frame position and listed flag. Lifted fingers
  // go last, so that their end is reported once.
  for (Finger& finger : Fingers) {
    finger.FramePosition = finger.Position;
    finger.Listed = true;
  }
  std::erase_if(Fingers, [](const Finger& finger) { return finger.Lifted; });
}

// Lifted fingers are passed over because they stay in the list until the end of the step, and the
// same id may already be down again.
PointerInput::Finger* PointerInput::Find(int finger) {
  for (Finger& candidate : Fingers)
    if (candidate.Id == finger && !candidate.Lifted) return &candidate;
  return nullptr;
}

void PointerInput::Apply(const Event& event) {
  Finger* finger = Find(event.Finger);
  switch (event.What) {
    case Kind::Down:
      Press(event.Finger, event.Pixel, nullptr);
      return;
    case Kind::BinderDown:
      if (event.Binder) Press(event.Finger, CenterOf(*event.Binder), event.Binder);
      return;
    // A finger holding a button only updates that button's pressed look, which returns when it
    // slides back on. Any other finger drags over binders, even if its press hit nothing.
    case Kind::Move: {
      if (!finger) return;  // a mouse moving with no button held
      const Vec2 from = finger->Position;
      finger->Position = event.Pixel;
      if (finger->PressedButton) {
        Handler under = HandlerAt(event.Pixel);
        finger->PressedButton->SetPressed(under.ButtonHit == finger->PressedButton &&
                                          finger->PressedButton->IsPressable());
      } else {
        SlideAlong(from, event.Pixel);
      }
      return;
    }
    // A scripted slide puts the finger at the binder's centre and reaches that binder alone;
    // nothing between the two positions is dragged over.
    case Kind::BinderDrag:
      if (!finger || !event.Binder || finger->PressedButton) return;
      finger->Position = CenterOf(*event.Binder);
      event.Binder->Fire(TouchEvent::Drag);
      return;
    case Kind::Up:
      if (!finger) return;
      finger->Position = event.Pixel;
      // The click needs the release to hit the same button. The pointer is cleared before Lift, so
      // that Lift does not touch the button again after its click.
      if (Button* button = finger->PressedButton) {
        button->SetPressed(false);
        if (HandlerAt(event.Pixel).ButtonHit == button) button->Click();
        finger->PressedButton = nullptr;
      }
      Lift(*finger);
      return;
    // Lifts at the last known position and never clicks, unlike Up.
    case Kind::Release:
      if (finger) Lift(*finger);
      return;
  }
}

void PointerInput::Press(int id, Vec2 pixel, TouchBinder* binder) {
  if (Finger* held = Find(id)) Lift(*held);  // a second down without an up: the first ends
  // Only fingers still down count against the limit, so one lifted earlier in this step does not
  // block a new press.
  int down = static_cast<int>(std::count_if(Fingers.begin(), Fingers.end(),
                                            [](const Finger& finger) { return !finger.Lifted; }));
  if (down >= TouchState::kMaxTouches) return;
  Fingers.push_back({id, pixel, pixel});
  Finger& finger = Fingers.back();
  if (!binder) {
    Handler under = HandlerAt(pixel);
    // A live button takes the finger even when it is not pressable; it then just shows no press,
    // and nothing behind it is reached.
    if (under.ButtonHit) {
      finger.PressedButton = under.ButtonHit;
      under.ButtonHit->SetPressed(under.ButtonHit->IsPressable());
      return;
    }
    binder = under.Binder;
  }
  // The binder is kept for the later Up only if it accepted the Down.
  if (binder && binder->Fire(TouchEvent::Down)) finger.PressedBinder = binder;
}

// Both pointers are taken out before the widgets are called, so the finger no longer refers to
// them during the callbacks. The entry itself stays for the touch list.
void PointerInput::Lift(Finger& finger) {
  finger.Lifted = true;
  TouchBinder* pressed = std::exchange(finger.PressedBinder, nullptr);
  if (Button* button = std::exchange(finger.PressedButton, nullptr)) button->SetPressed(false);
  if (pressed) pressed->Fire(TouchEvent::Up);
}

void PointerInput::SlideAlong(Vec2 from, Vec2 to) {
  // A quick flick comes as one or two far moves: the binders it crosses are reached in order,
  // as a finger sliding over them would, the last one under the finger at every move.
  const std::vector<DrawItem> list = Canvas::DrawList(Engine);
  TouchBinder* last = HandlerAt(list, to).Binder;
  const Vec2 step = to - from;
  const float length = std::sqrt(step.X * step.X + step.Y * step.Y);
  // A move of 10 pixels gives ceil(10 / 4) = 3 samples, so the points at 1/3 and 2/3 are tested.
  // Moves of up to 4 pixels test no point between.
  const int samples = static_cast<int>(std::ceil(length / kSlideSampleStep));
  TouchBinder* previous = HandlerAt(list, from).Binder;
  for (int i = 1; i < samples; ++i) {
    TouchBinder* crossed = HandlerAt(list, from + step * (static_cast<float>(i) / samples)).Binder;
    // A binder covering several samples fires once per entry, and the final one is left out here
    // because it gets its single Drag after the loop.
    if (crossed && crossed != previous && crossed != last) crossed->Fire(TouchEvent::Drag);
    previous = crossed;
  }
  if (last) last->Fire(TouchEvent::Drag);
}

PointerInput::Handler PointerInput::HandlerAt(Vec2 pixel) const {
  return HandlerAt(Canvas::DrawList(Engine), pixel);
}

// The walk starts at the hit object and goes up, so the nearest handler wins. On one object a live
// button comes before a binder, while a button that is not live lets the search go on.
PointerInput::Handler PointerInput::HandlerAt(const std::vector<DrawItem>& list, Vec2 pixel) const {
  for (GameObject* object = Canvas::Raycast(list, Mapping.ToLayout(pixel)); object;
       object = object->Parent()) {
    auto* button = object->GetComponent<Button>();
    if (button && button->IsLive()) return {nullptr, button};
    auto* binder = object->GetComponent<TouchBinder>();
    if (binder && binder->IsLive()) return {binder, nullptr};
  }
  return {};
}

Vec2 PointerInput::CenterOf(const TouchBinder& binder) const {
  auto* rect = binder.GetComponent<RectTransform>();
  return rect ? Mapping.ToPixel(rect->WorldRect().Center()) : Vec2{};
}

}  // namespace zr
