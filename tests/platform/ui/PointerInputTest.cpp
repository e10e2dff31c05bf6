#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Text.h"
#include "platform/ui/TouchBinder.h"
#include "platform/ui/UiFixture.h"

namespace zr {
namespace {

using test::UiFixture;

// Counts the operations it is asked to run.
class Clicks : public ComponentOf<Clicks> {
 public:
  static constexpr std::string_view kClassName = "Clicks";
  std::span<const Operation> Operations() const override {
    // The table is static because the returned span only points at it; a local array would be gone
    // when the call returns.
    static constexpr Operation kOps[] = {ZR_OPERATION(Clicks, Play), ZR_OPERATION(Clicks, Quit)};
    return kOps;
  }
  void Play() { Journal.push_back("Play"); }
  void Quit() { Journal.push_back("Quit"); }
  std::vector<std::string> Journal;
};

// A cell that notes the touch events it receives, by its own name.
class Cell : public ComponentOf<Cell> {
 public:
  static constexpr std::string_view kClassName = "Cell";
  explicit Cell(std::vector<std::string>* journal) : Journal(journal) {}
  std::span<const Operation> Operations() const override {
    static constexpr Operation kOps[] = {ZR_OPERATION(Cell, OnDown), ZR_OPERATION(Cell, OnDrag),
                                         ZR_OPERATION(Cell, OnMouseUp)};
    return kOps;
  }
  void OnDown() { Note("down"); }
  void OnDrag() { Note("drag"); }
  void OnMouseUp() { Note("up"); }
  void Note(const std::string& what) { Journal->push_back(what + " " + gameObject().Name()); }
  // Not owned: the cells write to one list held by the fixture, so entries from different cells
  // keep their order of arrival.
  std::vector<std::string>* Journal;
};

using Journal = std::vector<std::string>;

TEST_F(UiFixture, DrawOrderIsDepthFirstAndRaycastFindsTheTopmost) {
  GameObject* back = nullptr;
  GameObject* front = nullptr;
  GameObject* label = nullptr;
  GameObject* overlay = nullptr;
  StartScene("S", [&](Scene& scene) {
    GameObject& top = AddCanvas(scene, "top", 1);  // created first, drawn last
    overlay = &AddBox(top, "overlay", {0, 0, 100, 100});
    GameObject& root = AddCanvas(scene, "root");
    back = &AddBox(root, "back", {0, 0, 720, 1280});
    AddBox(*back, "inner", {10, 10, 50, 50});
    front = &AddBox(root, "front", {200, 200, 100, 100});
    label = &front->CreateChild("label");
    label->AddComponent<RectTransform>().Stretch();
    label->AddComponent<Text>().Value = "x";
  });
  std::vector<std::string> names;
  for (const DrawItem& item : Canvas::DrawList(Engine)) names.push_back(item.Object->Name());
  // Sort order 0 comes before 1; within a canvas a parent comes before its children and siblings
  // keep their creation order, so later entries lie on top.
  EXPECT_EQ(names, (std::vector<std::string>{"root", "back", "inner", "front", "label", "top",
                                             "overlay"}));

  EXPECT_EQ(Canvas::Raycast(Engine, {250, 250}), front);  // the label is no raycast target
  EXPECT_EQ(Canvas::Raycast(Engine, {20, 20}), overlay);  // the higher screen wins
  EXPECT_EQ(Canvas::Raycast(Engine, {500, 900}), back);
  EXPECT_EQ(Canvas::Raycast(Engine, {300, 250}), back);  // right edge is outside
  EXPECT_EQ(Canvas::Raycast(Engine, {-1, 5}), nullptr);
  front->SetActive(false);
  EXPECT_EQ(Canvas::Raycast(Engine, {250, 250}), back);
  overlay->GetComponent<Image>()->RaycastTarget = false;
  // With overlay out of the running, the search goes on in the other canvas, where inner, at 10 to
  // 60, lies over its parent back.
  EXPECT_EQ(Canvas::Raycast(Engine, {20, 20})->Name(), "inner");
}

TEST_F(UiFixture, AMaskClipsWhatLiesBelowItForDrawingAndHits) {
  GameObject* under = nullptr;
  GameObject* large = nullptr;
  StartScene("S", [&](Scene& scene) {
    GameObject& root = AddCanvas(scene, "root");
    under = &AddBox(root, "under", {0, 0, 720, 1280});
    GameObject& window = AddBox(root, "window", {100, 100, 200, 200});
    // The window's own image must not take hits, or it would answer at (120, 120) in place of
    // under.
    window.GetComponent<Image>()->RaycastTarget = false;
    window.AddComponent<RectMask>();
    GameObject& inner = AddBox(window, "inner", {50, 50, 100, 100});
    inner.AddComponent<RectMask>();
    // Positions add up from parent to child: window starts at 100, inner at 150 and large at 150 -
    // 200 = -50, so large spans -50 to 550 both ways. The outer mask lets through 100 to 300, the
    // inner one 150 to 250.
    large = &AddBox(inner, "large", {-200, -200, 600, 600});  // spills over both masks
  });
  EXPECT_EQ(Canvas::Raycast(Engine, {200, 200}), large);
  EXPECT_EQ(Canvas::Raycast(Engine, {120, 120}), under) << "drawn there, but clipped away";
  EXPECT_EQ(Canvas::Raycast(Engine, {260, 200}), under)
      << "inside the outer mask, outside the inner";
  for (const DrawItem& item : Canvas::DrawList(Engine))
    if (item.Object == large) {
      EXPECT_EQ(item.Clip, (Rect{150, 150, 100, 100})) << "both masks, intersected";
    }
}

class ButtonInputTest : public UiFixture {
 protected:
  void SetUp() override {
    StartScene("S", [&](Scene& scene) {
      GameObject& root = AddCanvas(scene, "root");
      Target = &scene.CreateObject("controller").AddComponent<Clicks>();
      AddBox(root, "ground", {0, 0, 720, 1280});
      Play = &AddBox(root, "play", {100, 100, 200, 100}).AddComponent<Button>();
      Play->Bind(*Target, "Play");
      // The panel has no image and takes no hits itself; it is there so that hiding it takes the
      // Quit button away with it.
      Panel = &root.CreateChild("panel");
      Panel->AddComponent<RectTransform>().Stretch();
      Quit = &AddBox(*Panel, "quit", {100, 300, 200, 100}).AddComponent<Button>();
      Quit->Bind(*Target, "Quit");
    });
  }
  Clicks* Target = nullptr;
  Button* Play = nullptr;
  Button* Quit = nullptr;
  GameObject* Panel = nullptr;
};

TEST_F(ButtonInputTest, PressAndReleaseOverAPressableButtonClicks) {
  Tap({150, 150});
  EXPECT_EQ(Target->Journal, (Journal{"Play"}));
  EXPECT_TRUE(Play->IsBoundTo("Clicks", "Play"));
  EXPECT_FALSE(Play->IsBoundTo("Clicks", "Quit"));
}

TEST_F(ButtonInputTest, NoClickWhenNotPressableOrReleasedElsewhere) {
  Play->Interactable = false;
  Tap({150, 150});
  Play->Interactable = true;
  Panel->SetActive(false);
  Tap({150, 350});  // the hidden panel's button is not there
  EXPECT_FALSE(Quit->IsPressable());
  Input.PointerDown(0, {150, 150});
  InputFrame();
  EXPECT_TRUE(Play->IsPressed());
  Input.PointerMove(0, {500, 150});
  InputFrame();
  EXPECT_FALSE(Play->IsPressed());  // the finger left it
  Input.PointerUp(0, {500, 150});
  InputFrame();
  // One check for the three gestures so far: the tap while Play was not interactable, the tap
  // where the hidden Quit button was, and the drag off Play.
  EXPECT_TRUE(Target->Journal.empty());
  Input.PointerDown(0, {500, 150});  // pressed elsewhere, released over the button
  Input.PointerUp(0, {150, 150});
  InputFrame();
  EXPECT_TRUE(Target->Journal.empty());
}

TEST_F(ButtonInputTest, EventsWaitForTheNextFrame) {
  Input.PointerDown(0, {150, 150});
  Input.PointerUp(0, {150, 150});
  Frame();  // the backend has not handed them over yet
  EXPECT_TRUE(Target->Journal.empty());
  InputFrame();
  EXPECT_EQ(Target->Journal, (Journal{"Play"}));
}

TEST_F(ButtonInputTest, PressAtLetterboxedWindowPixels) {
  // Taller than 9:21: the layout (720 x 1680) sits 100 pixels down, between two bars.
  Input.SetScreen(ScreenMapping::Fit(720, 1880));
  Tap({150, 150});
  EXPECT_TRUE(Target->Journal.empty());  // that pixel is on the ground now
  Tap({150, 100 + 150});
  EXPECT_EQ(Target->Journal, (Journal{"Play"}));
}

// Three letter cells in a row and a clue cell, with their binders.
class BinderInputTest : public UiFixture {
 protected:
  void SetUp() override {
    StartScene("S", [&](Scene& scene) {
      GameObject& root = AddCanvas(scene, "root");
      for (int i = 0; i < 4; ++i) {
        GameObject& cell =
            AddBox(root, "c" + std::to_string(i), {100.0f * static_cast<float>(i), 0, 100, 100});
        cell.AddComponent<Cell>(&Events);
        auto& binder = cell.AddComponent<TouchBinder>();
        binder.BindOperation(TouchEvent::Down, "OnDown");
        binder.BindOperation(TouchEvent::Drag, "OnDrag");
        binder.BindOperation(TouchEvent::Up, "OnMouseUp");
        Binders.push_back(&binder);
        GameObject& label = cell.CreateChild("label");  // the letter lies on the cell
        label.AddComponent<RectTransform>().Stretch();
        // As a raycast target the label is the topmost hit over its whole cell. The events
        // expected in these tests therefore also require that a hit on a child reaches the binder
        // on its parent.
        label.AddComponent<Text>().RaycastTarget = true;
      }
    });
  }
  Journal Events;
  std::vector<TouchBinder*> Binders;
};

TEST_F(BinderInputTest, SlideGoesToEachBinderReachedAndReleaseToThePressedOne) {
  Input.PointerDown(0, {50, 50});
  Input.PointerMove(0, {60, 50});   // still on the pressed cell
  Input.PointerMove(0, {150, 50});  // the next cell
  Input.PointerMove(0, {250, 50});
  Input.PointerMove(0, {250, 500});  // off the cells
  Input.PointerUp(0, {250, 500});
  InputFrame();
  // The move inside c0 counts as a drag of c0, the move to (250, 500) reaches no binder, and the
  // release goes to the pressed cell wherever the finger is by then.
  EXPECT_EQ(Events, (Journal{"down c0", "drag c0", "drag c1", "drag c2", "up c0"}));
}

TEST_F(BinderInputTest, AFlickInOneMoveReachesEveryCellItCrossesInOrder) {
  Input.PointerDown(0, {50, 50});
  Input.PointerMove(0, {350, 60});  // 300 pixels at once, over c1 and c2 onto c3
  Input.PointerUp(0, {350, 60});
  Input.PointerDown(0, {350, 50});
  Input.PointerMove(0, {30, 50});  // back the other way, past the far edge of c0
  Input.PointerUp(0, {30, 50});
  InputFrame();
  // Leaving c0 gives no drag for it, unlike a move that ends inside it. Each cell entered is noted
  // once in the order of travel, so the way back lists c2, c1, c0.
  EXPECT_EQ(Events, (Journal{"down c0", "drag c1", "drag c2", "drag c3", "up c0", "down c3",
                             "drag c2", "drag c1", "drag c0", "up c3"}));
}

TEST_F(BinderInputTest, DisabledBinderIgnoresEvents) {
  Binders[1]->SetEnabled(false);
  Input.PointerDown(0, {150, 50});  // on the disabled cell: nothing
  Input.PointerMove(0, {250, 50});
  Input.PointerUp(0, {250, 50});
  Input.PointerDown(0, {50, 50});
  Input.PointerMove(0, {150, 50});  // passes over it: no slide for it
  Input.PointerMove(0, {250, 50});
  Input.PointerUp(0, {250, 50});
  InputFrame();
  // The first gesture pressed no enabled binder, so it has no "down" and no "up", yet its slide
  // onto c2 still counts. In the second, c0 holds the press and gets the release, while c1 is
  // passed over in silence.
  EXPECT_EQ(Events, (Journal{"drag c2", "down c0", "drag c2", "up c0"}));
}

TEST_F(BinderInputTest, DriverEventsActOnBindersDirectly) {
  // These calls name a binder in place of a pixel. The finger still gets a position, the centre of
  // the binder last named, and the release still belongs to the binder that was pressed, not to
  // the one slid onto.
  Input.PressBinder(*Binders[2]);
  Input.SlideBinder(*Binders[3]);
  InputFrame();
  EXPECT_TRUE(Input.IsFingerDown(PointerInput::kMainFinger));
  ASSERT_EQ(Input.Touches().Count(), 1);
  EXPECT_EQ(Input.Touches().Get(0).Position, (Vec2{350, 50}));  // the finger is over cell 3
  Input.ReleaseFinger();
  InputFrame();
  EXPECT_FALSE(Input.IsFingerDown(PointerInput::kMainFinger));
  EXPECT_EQ(Events, (Journal{"down c2", "drag c3", "up c2"}));
}

TEST_F(BinderInputTest, PressedCellDestroyedBeforeTheRelease) {
  Input.PointerDown(0, {50, 50});
  InputFrame();
  Engine.Destroy(Binders[0]->gameObject());
  // This frame lets the destruction take effect before the release is queued.
  Frame();
  Input.PointerUp(0, {50, 50});
  InputFrame();  // ASan reports a release sent to the freed binder
  EXPECT_EQ(Events, (Journal{"down c0"}));
}

TEST_F(BinderInputTest, UnknownOperationIsLogged) {
  // The capture starts before the bad name is bound, so the error is caught whether it is logged
  // at binding or at the tap.
  LogCapture capture;
  Binders[0]->BindOperation(TouchEvent::Down, "Nope");
  Tap({50, 50});
  EXPECT_TRUE(
      capture.Contains(LogLevel::Error, "touch binder of c0: no component has the operation Nope"));
  // The binding to OnDown from SetUp stays in force beside the unknown name, so the press is still
  // noted.
  EXPECT_EQ(Events, (Journal{"down c0", "up c0"}));
}

TEST_F(UiFixture, TouchListFollowsTheFingersFrameByFrame) {
  StartScene("S", [](Scene&) {});
  Input.PointerDown(0, {10, 10});
  Input.PointerDown(1, {100, 100});
  InputFrame();
  ASSERT_EQ(Input.Touches().Count(), 2);
  EXPECT_EQ(Input.Touches().Get(1).Delta, (Vec2{0, 0}));
  Input.PointerMove(1, {90, 130});
  InputFrame();
  EXPECT_EQ(Input.Touches().Get(1).Delta, (Vec2{-10, 30}));
  EXPECT_EQ(Input.Touches().Get(0).Delta, (Vec2{0, 0}));
  Input.PointerUp(0, {10, 10});
  InputFrame();
  EXPECT_EQ(Input.Touches().Count(), 2);  // listed once more in the frame it is lifted
  InputFrame();
  ASSERT_EQ(Input.Touches().Count(), 1);
  // An index is a place in the list, not a finger: with finger 0 gone, finger 1 moves up to index
  // 0 and keeps its Id.
  EXPECT_EQ(Input.Touches().Get(0).Id, 1);
  EXPECT_EQ(Input.Touches().Get(0).Delta, (Vec2{0, 0}));

  // Each entry is an id, a position and a delta. Finger 1 is still down, yet the count is 2 and
  // not 3: injected touches replace the real list for a frame, after which finger 1 is listed
  // again.
  Input.InjectTouches({{5, {1, 2}, {3, 4}}, {6, {5, 6}, {7, 8}}});
  InputFrame();
  ASSERT_EQ(Input.Touches().Count(), 2);
  EXPECT_EQ(Input.Touches().Get(1).Delta, (Vec2{7, 8}));
  InputFrame();  // one frame only
  EXPECT_EQ(Input.Touches().Count(), 1);
  EXPECT_EQ(Engine.services().Input, &Input);
}

}  // namespace
}  // namespace zr
