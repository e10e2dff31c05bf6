// Lifetimes under stress: components that create, destroy, hide and reload from inside their
// own callbacks and tasks. Most of these fail only as a use after free, so they matter most on
// the sanitizer build.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/JournalComponent.h"
#include "support/RuntimeFixture.h"

namespace zr {
namespace {

using test::RuntimeFixture;

using test::Journaled;

class LifetimeTest : public RuntimeFixture {
 protected:
  // Each component gets a label and a pointer to the shared Journal, so one list shows the order
  // of callbacks across objects, as "label.Callback".
  Journaled& Add(GameObject& object, std::string label) {
    return object.AddComponent<Journaled>(&Journal, std::move(label));
  }
  std::vector<std::string> Journal;
};

TEST_F(LifetimeTest, ParentAndChildQueuedInOneFrame) {
  GameObject* parent = nullptr;
  StartScene("S", [&](Scene& scene) {
    parent = &scene.CreateObject("parent");
    Add(*parent, "p");
    Add(parent->CreateChild("child"), "c");
  });
  // Drops the lines from the scene's start, so the comparison below covers the destruction alone.
  Journal.clear();
  Engine.Destroy(*parent);
  Engine.Destroy(*parent->Children()[0]);  // freed with its parent, before its own turn
  Frame();
  // The whole tree is disabled before anything in it is destroyed, parent first both times. The
  // child was queued twice, by itself and through its parent, yet gets each callback once.
  std::vector<std::string> expected = {"p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"};
  EXPECT_EQ(Journal, expected);
  EXPECT_TRUE(Engine.ActiveScene()->Roots().empty());
  EXPECT_TRUE(Engine.AllObjects().empty());
}

// Siblings destroyed in one flush leave their parent's list together at its end; meanwhile
// the ones gone are found by no search, and what a callback adds stays, in order.
TEST_F(LifetimeTest, SiblingsDestroyedInOneFlushAreGoneForTheLaterOnesCallbacks) {
  GameObject* board = nullptr;
  GameObject* cell = nullptr;
  std::vector<std::string> seen;
  StartScene("S", [&](Scene& scene) {
    board = &scene.CreateObject("board");
    cell = &scene.CreateTemplate("cell");
    for (const char* name : {"a", "b", "c", "d"}) Add(board->CreateChild(name), name);
  });
  Journaled& last = *board->FindChild("c")->GetComponent<Journaled>();
  last.OnDestroyHook = [&](Journaled& self) {
    seen.push_back(board->FindChild("a") ? "a found" : "a gone");
    seen.push_back(self.runtime().ActiveScene()->FindObject("b") ? "b found" : "b gone");
    seen.push_back(board->FindChild("c") ? "c found" : "c gone");  // its own turn: still there
    seen.push_back(board->GetComponentInChildren<Journaled>() == &last ? "first is c" : "other");
    self.runtime().Instantiate(*cell, board).SetActive(true);
  };
  for (const char* name : {"a", "b", "c"}) Engine.Destroy(*board->FindChild(name));
  Frame();
  EXPECT_EQ(seen, (std::vector<std::string>{"a gone", "b gone", "c found", "first is c"}));
  std::vector<std::string> left;
  for (const auto& child : board->Children()) left.push_back(child->Name());
  EXPECT_EQ(left, (std::vector<std::string>{"d", "cell"}));
  EXPECT_EQ(Engine.AllObjects().size(), 3u);  // the board, d and the new cell
}

// What a callback of a dying object does to that object must not outlive it.
TEST_F(LifetimeTest, DyingObjectThatGrowsAChildOrReactivates) {
  GameObject* board = nullptr;
  GameObject* cell = nullptr;
  StartScene("S", [&](Scene& scene) {
    board = &scene.CreateObject("board");
    cell = &scene.CreateTemplate("cell");
    Add(*cell, "cell");
    Journaled& b = Add(*board, "b");
    // Runs in the middle of the destruction and tries everything that could leave something
    // behind: a clone, a plain child, a switch off and on, and a timed call.
    b.OnDisableHook = [&](Journaled& self) {
      self.runtime().Instantiate(*cell, &self.gameObject());
      self.gameObject().CreateChild("label");
      self.gameObject().SetActive(false);
      self.gameObject().SetActive(true);
      self.Invoke("Ping", 0.0);
    };
    b.OnDestroyHook = [](Journaled& self) { self.Invoke("Ping", 0.0); };
  });
  Journal.clear();
  Engine.Destroy(*board);
  // One frame carries out the destruction; the further ones give a stray clone or a zero-delay
  // Ping time to show up in the Journal.
  Frames(3);
  EXPECT_EQ(Journal, (std::vector<std::string>{"b.OnDisable", "b.OnDestroy"}));
  // The template "cell" still belongs to the scene at this point, so the empty list also shows
  // that templates are not counted among the objects.
  EXPECT_TRUE(Engine.AllObjects().empty());
}

TEST_F(LifetimeTest, OnDestroyThatHidesAnotherDyingComponent) {
  GameObject* object = nullptr;
  StartScene("S", [&](Scene& scene) {
    object = &scene.CreateObject("o");
    Journaled& first = Add(*object, "a");
    Journaled& second = Add(*object, "b");
    // b's OnDisable turns the object back on after a has already been disabled
    second.OnDisableHook = [](Journaled& self) {
      self.gameObject().SetActive(false);
      self.gameObject().SetActive(true);
    };
    // By now a has had its own OnDestroy, but its memory must still be there: components may be
    // freed only after the last OnDestroy of the object has run.
    second.OnDestroyHook = [&first](Journaled&) { first.Invoke("Ping", 0.0); };
  });
  Journal.clear();
  Engine.Destroy(*object);
  Frames(2);
  // No second a.OnEnable or a.OnDisable appears: switching a dying object back on does not revive
  // a component that is already disabled. No a.Ping follows either.
  std::vector<std::string> expected = {"a.OnDisable", "b.OnDisable", "a.OnDestroy", "b.OnDestroy"};
  EXPECT_EQ(Journal, expected);
}

TEST_F(LifetimeTest, SceneLoadWhileOnDestroyCreatesObjects) {
  GameObject* spare = nullptr;
  Engine.RegisterScene("Next", [&](Scene& scene) { Add(scene.CreateObject("n"), "n"); });
  StartScene("First", [&](Scene& scene) {
    spare = &scene.CreateTemplate("spare");
    Add(*spare, "spare");
    Journaled& h = Add(scene.CreateObject("h"), "h");
    // Adds objects while the old scene is being torn down, so the teardown has to cope with a list
    // of roots that grows under it.
    h.OnDestroyHook = [&](Journaled& self) {
      self.runtime().Instantiate(*spare, nullptr);  // a root of the scene being unloaded
      self.runtime().ActiveScene()->CreateObject("late");
    };
  });
  Journal.clear();
  Engine.LoadScene("Next");
  Frames(2);
  std::vector<std::string> expected = {"h.OnDisable", "h.OnDestroy", "n.Awake", "n.OnEnable",
                                       "n.Start"};
  EXPECT_EQ(Journal, expected);
  // Only the new scene's object is left. Both the clone of "spare" and "late" went with the old
  // scene, and the Journal shows that the clone never woke.
  ASSERT_EQ(Engine.AllObjects().size(), 1u);
  EXPECT_EQ(Engine.AllObjects()[0]->Name(), "n");
}

TEST_F(LifetimeTest, SceneLoadRequestedFromATask) {
  Engine.RegisterScene("Next", [&](Scene& scene) { Add(scene.CreateObject("n"), "n"); });
  Journaled* h = nullptr;
  StartScene("First", [&](Scene& scene) { h = &Add(scene.CreateObject("h"), "h"); });
  Journal.clear();
  // The load is requested from inside a running task, whose component belongs to the scene about
  // to go. The request only takes effect in a later frame, so the task can reach its wait first.
  h->StartTask(h->Run([&] { Engine.LoadScene("Next"); }));
  h->StartTask(h->Wait(0.0));
  Frames(3);  // the tasks' owner is gone before they are due: neither resumes
  std::vector<std::string> expected = {"h.OnDisable", "h.OnDestroy", "n.Awake", "n.OnEnable",
                                       "n.Start"};
  EXPECT_EQ(Journal, expected);
  EXPECT_EQ(Engine.ActiveSceneName(), "Next");
}

TEST_F(LifetimeTest, TimedCallOfATemplateDoesNotOutliveIt) {
  Journaled* on_template = nullptr;
  Engine.RegisterScene("Next", [](Scene&) {});
  StartScene("First", [&](Scene& scene) { on_template = &Add(scene.CreateTemplate("t"), "t"); });
  // The call is due after 0.5 s, but the scene changes in the first frame and the run lasts 1 s,
  // well past the due time.
  on_template->Invoke("Ping", 0.5);
  Engine.LoadScene("Next");  // the template goes with its scene
  RunFor(1.0);
  // The Journal is not cleared in this test, so being empty also proves that a template's
  // component gets no lifecycle callbacks, neither when created nor when its scene goes.
  EXPECT_TRUE(Journal.empty());
}

// A task started from inside another task stops the task that started it.
TEST_F(LifetimeTest, NestedTaskStopsItsStarter) {
  Journaled* a = nullptr;
  Journaled* b = nullptr;
  StartScene("S", [&](Scene& scene) {
    a = &Add(scene.CreateObject("a"), "a");
    b = &Add(scene.CreateObject("b"), "b");
  });
  Journal.clear();
  // Three levels deep: a's task starts b's task, which hides a while a's task is still on the call
  // stack. The frame of a's task must not be freed until control has returned through it.
  a->StartTask(a->Run([&] { b->StartTask(b->Run([&] { a->gameObject().SetActive(false); })); }));
  Frames(2);
  // b's task goes on as usual, while a's never resumes, as hiding a ended it.
  std::vector<std::string> expected = {"a.OnDisable", "b.resumed"};
  EXPECT_EQ(Journal, expected);
}

TEST_F(LifetimeTest, ConditionThatHidesItsOwnObject) {
  Journaled* h = nullptr;
  StartScene("S", [&](Scene& scene) { h = &Add(scene.CreateObject("h"), "h"); });
  Journal.clear();
  int tested = 0;
  // The condition is stored with the task it belongs to. Hiding the object stops that task during
  // the call, so its storage has to last until the condition returns.
  h->StartTask(h->Until([&] {
    h->gameObject().SetActive(false);
    return ++tested > 0;  // still reads its captures after stopping its own task
  }));
  Frames(3);
  // The condition returns true, yet the task does not go on: the stop wins over the met condition,
  // and no later frame tests it again.
  EXPECT_EQ(tested, 1);
  EXPECT_EQ(Journal, (std::vector<std::string>{"h.OnDisable"}));
}

TEST_F(LifetimeTest, UpdateThatDestroysAndCreates) {
  GameObject* row = nullptr;
  StartScene("S", [&](Scene& scene) {
    row = &scene.CreateObject("row");
    for (int i = 0; i < 3; ++i) Add(row->CreateChild("cell"), "c" + std::to_string(i));
    Journaled& board = Add(scene.CreateObject("board"), "board");
    board.OnUpdate = [&](Journaled& self) {
      // StartScene already runs frame 1, so Frames(3) covers frames 2 to 4 and this body acts
      // once, in frame 3.
      if (self.runtime().Time().FrameCount != 3) return;
      // Walking the list while destroying works because Destroy only queues; the children stay in
      // place until the end of the frame. The new child is added after the loop, as adding one
      // inside could move the list.
      for (const auto& child : row->Children()) self.runtime().Destroy(*child);
      Add(row->CreateChild("fresh"), "fresh");
      self.runtime().Destroy(*row);
    };
  });
  Frames(3);
  EXPECT_TRUE(Engine.ActiveScene()->FindObject("row") == nullptr);
  // Only the board is left: the row took its three cells and the fresh child with it.
  EXPECT_EQ(Engine.AllObjects().size(), 1u);
  // the fresh child never went live: no callbacks at all
  for (const std::string& line : Journal) EXPECT_NE(line.rfind("fresh.", 0), 0u) << line;
}

TEST_F(LifetimeTest, KeepingAChildKeepsItsWholeRoot) {
  GameObject* child = nullptr;
  Engine.RegisterScene("Next", [](Scene&) {});
  StartScene("First", [&](Scene& scene) {
    GameObject& root = scene.CreateObject("root");
    child = &root.CreateChild("child");
    Add(*child, "child");
  });
  // Marks the child only, but a child cannot outlive its parent, so the mark has to reach the
  // root.
  Engine.DontDestroyOnLoad(*child);
  Journal.clear();
  Engine.LoadScene("Next");
  Frames(2);
  // Surviving is no restart: the child is neither disabled nor woken again when the scenes change.
  EXPECT_TRUE(Journal.empty());
  ASSERT_EQ(Engine.AllObjects().size(), 2u);
  EXPECT_EQ(child->Parent()->Name(), "root");
  EXPECT_TRUE(child->GetComponent<Journaled>()->IsLive());
}

TEST_F(LifetimeTest, CloneOfALiveObjectStartsItsOwnLife) {
  Journaled* original = nullptr;
  StartScene("S", [&](Scene& scene) {
    original = &Add(scene.CreateObject("o"), "o");
    Add(original->gameObject().CreateChild("kid"), "kid");
  });
  // Gives the original a waiting task and a timed call, both due after 3 frames, to show that
  // cloning copies neither.
  original->StartTask(original->Wait(0.05));
  original->Invoke("Ping", 0.05);
  Journal.clear();
  GameObject& copy = Engine.Instantiate(original->gameObject(), nullptr);
  Journaled* clone = copy.GetComponent<Journaled>();
  ASSERT_NE(clone, original);
  // The clone copied the label "o" along with the other state. Renaming it before the next frame,
  // when it goes live, keeps its lines apart from the original's.
  clone->Label = "copy";
  copy.Children()[0]->GetComponent<Journaled>()->Label = "copykid";
  EXPECT_FALSE(clone->IsLive());
  EXPECT_EQ(&clone->gameObject(), &copy);
  // The copied components must point at the copied objects; a pointer left on the original would
  // dangle once that is destroyed below.
  EXPECT_EQ(&copy.Children()[0]->GetComponent<Journaled>()->gameObject(), copy.Children()[0].get());
  Engine.Destroy(original->gameObject());
  RunFor(0.2);  // the original's task and timed call die with it; the clone has none
  // All of this but the silence afterwards happens in one frame: the clone goes live at its start,
  // and the original is destroyed at its end, before its 0.05 s are up.
  std::vector<std::string> expected = {
      "copy.Awake",    "copy.OnEnable", "copykid.Awake", "copykid.OnEnable", "copy.Start",
      "copykid.Start", "o.OnDisable",   "kid.OnDisable", "o.OnDestroy",      "kid.OnDestroy"};
  EXPECT_EQ(Journal, expected);
  EXPECT_TRUE(clone->IsLive());
}

}  // namespace
}  // namespace zr
