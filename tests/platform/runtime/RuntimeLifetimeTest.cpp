// Lifetimes under stress: components that create, destroy, hide and reload from inside their
// own callbacks and tasks. Most of these fail only as a use after free, so they matter most on
// the sanitizer build.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/RuntimeFixture.h"

namespace zr {
namespace {

using test::RuntimeFixture;

// Runs the given hooks from its callbacks, and records them.
class Hooked : public ComponentOf<Hooked> {
 public:
  static constexpr std::string_view kClassName = "Hooked";
  Hooked(std::vector<std::string>* journal, std::string label)
      : Journal(journal), Label(std::move(label)) {}

  std::span<const Operation> Operations() const override {
    static constexpr Operation kOps[] = {ZR_OPERATION(Hooked, Ping)};
    return kOps;
  }
  void Ping() { Note("Ping"); }

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override {
    if (OnUpdate) OnUpdate(*this);
  }
  void OnDisable() override {
    Note("OnDisable");
    if (OnDisableHook) OnDisableHook(*this);
  }
  void OnDestroy() override {
    Note("OnDestroy");
    if (OnDestroyHook) OnDestroyHook(*this);
  }

  Task Wait(double seconds) {
    co_await WaitForSeconds(seconds);
    Note("waited");
  }
  Task Run(std::function<void()> step) {
    step();
    co_await WaitForNextFrame();
    Note("resumed");
  }
  Task Until(std::function<bool()> condition) {
    co_await WaitUntil(std::move(condition));
    Note("until");
  }

  void Note(const std::string& what) { Journal->push_back(Label + "." + what); }

  std::vector<std::string>* Journal;
  std::string Label;
  std::function<void(Hooked&)> OnUpdate, OnDisableHook, OnDestroyHook;
};

class LifetimeTest : public RuntimeFixture {
 protected:
  Hooked& Add(GameObject& object, std::string label) {
    return object.AddComponent<Hooked>(&Journal, std::move(label));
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
  Journal.clear();
  Engine.Destroy(*parent);
  Engine.Destroy(*parent->Children()[0]);  // freed with its parent, before its own turn
  Frame();
  std::vector<std::string> expected = {"p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"};
  EXPECT_EQ(Journal, expected);
  EXPECT_TRUE(Engine.ActiveScene()->Roots().empty());
  EXPECT_TRUE(Engine.AllObjects().empty());
}

// What a callback of a dying object does to that object must not outlive it.
TEST_F(LifetimeTest, DyingObjectThatGrowsAChildOrReactivates) {
  GameObject* board = nullptr;
  GameObject* cell = nullptr;
  StartScene("S", [&](Scene& scene) {
    board = &scene.CreateObject("board");
    cell = &scene.CreateTemplate("cell");
    Add(*cell, "cell");
    Hooked& b = Add(*board, "b");
    b.OnDisableHook = [&](Hooked& self) {
      self.runtime().Instantiate(*cell, &self.gameObject());
      self.gameObject().CreateChild("label");
      self.gameObject().SetActive(false);
      self.gameObject().SetActive(true);
      self.Invoke("Ping", 0.0);
    };
    b.OnDestroyHook = [](Hooked& self) { self.Invoke("Ping", 0.0); };
  });
  Journal.clear();
  Engine.Destroy(*board);
  Frames(3);
  EXPECT_EQ(Journal, (std::vector<std::string>{"b.OnDisable", "b.OnDestroy"}));
  EXPECT_TRUE(Engine.AllObjects().empty());
}

TEST_F(LifetimeTest, OnDestroyThatHidesAnotherDyingComponent) {
  GameObject* object = nullptr;
  StartScene("S", [&](Scene& scene) {
    object = &scene.CreateObject("o");
    Hooked& first = Add(*object, "a");
    Hooked& second = Add(*object, "b");
    // b's OnDisable turns the object back on after a has already been disabled
    second.OnDisableHook = [](Hooked& self) {
      self.gameObject().SetActive(false);
      self.gameObject().SetActive(true);
    };
    second.OnDestroyHook = [&first](Hooked&) { first.Invoke("Ping", 0.0); };
  });
  Journal.clear();
  Engine.Destroy(*object);
  Frames(2);
  std::vector<std::string> expected = {"a.OnDisable", "b.OnDisable", "a.OnDestroy", "b.OnDestroy"};
  EXPECT_EQ(Journal, expected);
}

TEST_F(LifetimeTest, SceneLoadWhileOnDestroyCreatesObjects) {
  GameObject* spare = nullptr;
  Engine.RegisterScene("Next", [&](Scene& scene) { Add(scene.CreateObject("n"), "n"); });
  StartScene("First", [&](Scene& scene) {
    spare = &scene.CreateTemplate("spare");
    Add(*spare, "spare");
    Hooked& h = Add(scene.CreateObject("h"), "h");
    h.OnDestroyHook = [&](Hooked& self) {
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
  ASSERT_EQ(Engine.AllObjects().size(), 1u);
  EXPECT_EQ(Engine.AllObjects()[0]->Name(), "n");
}

TEST_F(LifetimeTest, SceneLoadRequestedFromATask) {
  Engine.RegisterScene("Next", [&](Scene& scene) { Add(scene.CreateObject("n"), "n"); });
  Hooked* h = nullptr;
  StartScene("First", [&](Scene& scene) { h = &Add(scene.CreateObject("h"), "h"); });
  Journal.clear();
  h->StartTask(h->Run([&] { Engine.LoadScene("Next"); }));
  h->StartTask(h->Wait(0.0));
  Frames(3);  // the tasks' owner is gone before they are due: neither resumes
  std::vector<std::string> expected = {"h.OnDisable", "h.OnDestroy", "n.Awake", "n.OnEnable",
                                       "n.Start"};
  EXPECT_EQ(Journal, expected);
  EXPECT_EQ(Engine.ActiveSceneName(), "Next");
}

TEST_F(LifetimeTest, TimedCallOfATemplateDoesNotOutliveIt) {
  Hooked* on_template = nullptr;
  Engine.RegisterScene("Next", [](Scene&) {});
  StartScene("First", [&](Scene& scene) { on_template = &Add(scene.CreateTemplate("t"), "t"); });
  on_template->Invoke("Ping", 0.5);
  Engine.LoadScene("Next");  // the template goes with its scene
  RunFor(1.0);
  EXPECT_TRUE(Journal.empty());
}

// A task started from inside another task stops the task that started it.
TEST_F(LifetimeTest, NestedTaskStopsItsStarter) {
  Hooked* a = nullptr;
  Hooked* b = nullptr;
  StartScene("S", [&](Scene& scene) {
    a = &Add(scene.CreateObject("a"), "a");
    b = &Add(scene.CreateObject("b"), "b");
  });
  Journal.clear();
  a->StartTask(a->Run([&] { b->StartTask(b->Run([&] { a->gameObject().SetActive(false); })); }));
  Frames(2);
  std::vector<std::string> expected = {"a.OnDisable", "b.resumed"};
  EXPECT_EQ(Journal, expected);
}

TEST_F(LifetimeTest, ConditionThatHidesItsOwnObject) {
  Hooked* h = nullptr;
  StartScene("S", [&](Scene& scene) { h = &Add(scene.CreateObject("h"), "h"); });
  Journal.clear();
  int tested = 0;
  h->StartTask(h->Until([&] {
    h->gameObject().SetActive(false);
    return ++tested > 0;  // still reads its captures after stopping its own task
  }));
  Frames(3);
  EXPECT_EQ(tested, 1);
  EXPECT_EQ(Journal, (std::vector<std::string>{"h.OnDisable"}));
}

TEST_F(LifetimeTest, UpdateThatDestroysAndCreates) {
  GameObject* row = nullptr;
  StartScene("S", [&](Scene& scene) {
    row = &scene.CreateObject("row");
    for (int i = 0; i < 3; ++i) Add(row->CreateChild("cell"), "c" + std::to_string(i));
    Hooked& board = Add(scene.CreateObject("board"), "board");
    board.OnUpdate = [&](Hooked& self) {
      if (self.runtime().Time().FrameCount != 3) return;
      for (const auto& child : row->Children()) self.runtime().Destroy(*child);
      Add(row->CreateChild("fresh"), "fresh");
      self.runtime().Destroy(*row);
    };
  });
  Frames(3);
  EXPECT_TRUE(Engine.ActiveScene()->FindObject("row") == nullptr);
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
  Engine.DontDestroyOnLoad(*child);
  Journal.clear();
  Engine.LoadScene("Next");
  Frames(2);
  EXPECT_TRUE(Journal.empty());
  ASSERT_EQ(Engine.AllObjects().size(), 2u);
  EXPECT_EQ(child->Parent()->Name(), "root");
  EXPECT_TRUE(child->GetComponent<Hooked>()->IsLive());
}

TEST_F(LifetimeTest, CloneOfALiveObjectStartsItsOwnLife) {
  Hooked* original = nullptr;
  StartScene("S", [&](Scene& scene) {
    original = &Add(scene.CreateObject("o"), "o");
    Add(original->gameObject().CreateChild("kid"), "kid");
  });
  original->StartTask(original->Wait(0.05));
  original->Invoke("Ping", 0.05);
  Journal.clear();
  GameObject& copy = Engine.Instantiate(original->gameObject(), nullptr);
  Hooked* clone = copy.GetComponent<Hooked>();
  ASSERT_NE(clone, original);
  clone->Label = "copy";
  copy.Children()[0]->GetComponent<Hooked>()->Label = "copykid";
  EXPECT_FALSE(clone->IsLive());
  EXPECT_EQ(&clone->gameObject(), &copy);
  EXPECT_EQ(&copy.Children()[0]->GetComponent<Hooked>()->gameObject(), copy.Children()[0].get());
  Engine.Destroy(original->gameObject());
  RunFor(0.2);  // the original's task and timed call die with it; the clone has none
  std::vector<std::string> expected = {
      "copy.Awake",    "copy.OnEnable", "copykid.Awake", "copykid.OnEnable", "copy.Start",
      "copykid.Start", "o.OnDisable",   "kid.OnDisable", "o.OnDestroy",      "kid.OnDestroy"};
  EXPECT_EQ(Journal, expected);
  EXPECT_TRUE(clone->IsLive());
}

}  // namespace
}  // namespace zr
