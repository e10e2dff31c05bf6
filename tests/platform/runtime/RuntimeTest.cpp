/*
 * Checks the rules of the runtime frame by frame: the order of lifecycle callbacks, queued
 * destruction, cloning, scene changes, timed calls, tasks, focus and work posted from other
 * threads. A test builds a scene through StartScene, which already runs the first frame, then acts
 * on the Engine and advances the clock by Frame, Frames or RunFor in steps of 1/60 s. Results are
 * read from a journal of callbacks or from the steps a task has recorded. Many checks come in
 * pairs, one before the next frame and one after it, because much of the engine's work is put off
 * until then.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "platform/runtime/Log.h"
#include "support/JournalComponent.h"
#include "support/RuntimeFixture.h"

namespace zr {
namespace {

using test::RuntimeFixture;

using test::Journaled;

class RuntimeTest : public RuntimeFixture {
 protected:
  // Each component writes "label.Callback" into the one Journal, which makes the order between
  // different objects visible.
  Journaled& AddJournaled(GameObject& object, std::string label) {
    return object.AddComponent<Journaled>(&Journal, std::move(label));
  }
  std::vector<std::string> Journal;
};

TEST_F(RuntimeTest, LifecycleOrderAcrossFirstFrames) {
  Journaled* a = nullptr;
  StartScene("S", [&](Scene& scene) {
    a = &AddJournaled(scene.CreateObject("a"), "a");
    // Only a reports its updates, which keeps b's out of the expected list.
    a->LogUpdates = true;
    AddJournaled(scene.CreateObject("b"), "b");
  });
  Frame();
  // Awake and OnEnable come as a pair for each component, while Start waits until all are awake
  // and still precedes the first Update. The two updates are those of StartScene's frame and of
  // the Frame above.
  std::vector<std::string> expected = {"a.Awake", "a.OnEnable", "b.Awake",  "b.OnEnable",
                                       "a.Start", "b.Start",    "a.Update", "a.Update"};
  EXPECT_EQ(Journal, expected);
}

TEST_F(RuntimeTest, InactiveObjectWakesWhenFirstActivated) {
  GameObject* panel = nullptr;
  StartScene("S", [&](Scene& scene) {
    panel = &scene.CreateObject("panel");
    AddJournaled(*panel, "p");
    // Switched off while the scene is still being built, before its components could wake, so that
    // Awake is put off too.
    panel->SetActive(false);
  });
  EXPECT_TRUE(Journal.empty());
  panel->SetActive(true);
  // SetActive wakes the component within the call itself; only Start has to wait for the next
  // frame.
  EXPECT_EQ(Journal, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
  Frame();
  panel->SetActive(false);
  panel->SetActive(true);
  // Awake and Start happen once in a component's life. Switching off and on again repeats only
  // OnDisable and OnEnable.
  std::vector<std::string> expected = {"p.Awake", "p.OnEnable", "p.Start", "p.OnDisable",
                                       "p.OnEnable"};
  EXPECT_EQ(Journal, expected);
}

TEST_F(RuntimeTest, DeactivatingAParentDisablesChildren) {
  GameObject* parent = nullptr;
  StartScene("S", [&](Scene& scene) {
    parent = &scene.CreateObject("parent");
    AddJournaled(parent->CreateChild("child"), "c");
  });
  Journal.clear();
  parent->SetActive(false);
  EXPECT_EQ(Journal, (std::vector<std::string>{"c.OnDisable"}));
  // The child keeps its own switch on and is inactive only through its parent, so switching the
  // parent on again can bring it back.
  EXPECT_FALSE(parent->Children()[0]->ActiveInHierarchy());
  EXPECT_TRUE(parent->Children()[0]->ActiveSelf());
}

TEST_F(RuntimeTest, DestroyIsQueuedUntilTheEndOfTheFrame) {
  GameObject* object = nullptr;
  Journaled* recorder = nullptr;
  StartScene("S", [&](Scene& scene) {
    object = &scene.CreateObject("x");
    recorder = &AddJournaled(*object, "x");
    AddJournaled(object->CreateChild("child"), "child");
  });
  Journal.clear();
  Engine.Destroy(*object);
  Engine.Destroy(*object);  // twice is harmless
  EXPECT_TRUE(Journal.empty());
  EXPECT_EQ(Engine.FindObjectOfType<Journaled>(), recorder);  // still there until the flush
  Frame();
  // Both OnDisable calls come before the first OnDestroy, and the second Destroy adds no lines.
  std::vector<std::string> expected = {"x.OnDisable", "child.OnDisable", "x.OnDestroy",
                                       "child.OnDestroy"};
  EXPECT_EQ(Journal, expected);
  EXPECT_EQ(Engine.FindObjectOfType<Journaled>(), nullptr);
  EXPECT_TRUE(Engine.ActiveScene()->Roots().empty());
}

TEST_F(RuntimeTest, InstantiateClonesTemplateUnderParent) {
  GameObject* board = nullptr;
  GameObject* cell = nullptr;
  StartScene("S", [&](Scene& scene) {
    board = &scene.CreateObject("board");
    cell = &scene.CreateTemplate("cell");
    AddJournaled(*cell, "cell");
    cell->CreateChild("label");
  });
  EXPECT_TRUE(Journal.empty());  // templates never go live
  // Changing the template between the two clones shows that each clone copies the state of that
  // moment: the first keeps "first" when the template later says "second".
  cell->GetComponent<Journaled>()->Label = "first";
  GameObject& one = Engine.Instantiate(*cell, board);
  cell->GetComponent<Journaled>()->Label = "second";
  GameObject& two = Engine.Instantiate(*cell, board);
  EXPECT_TRUE(Journal.empty());  // live from the next frame
  Frame();
  ASSERT_EQ(board->Children().size(), 2u);
  EXPECT_EQ(board->Children()[0].get(), &one);
  EXPECT_EQ(board->Children()[1].get(), &two);
  // The template's children are cloned with it, not just its components.
  EXPECT_NE(one.FindChild("label"), nullptr);
  std::vector<std::string> expected = {"first.Awake",     "first.OnEnable", "second.Awake",
                                       "second.OnEnable", "first.Start",    "second.Start"};
  EXPECT_EQ(Journal, expected);
}

TEST_F(RuntimeTest, SceneLoadKeepsObjectsMarkedToSurvive) {
  Journaled* kept = nullptr;
  Engine.RegisterScene("Second", [&](Scene& scene) { AddJournaled(scene.CreateObject("g"), "g"); });
  StartScene("First", [&](Scene& scene) {
    GameObject& keeper = scene.CreateObject("keeper");
    kept = &AddJournaled(keeper, "kept");
    AddJournaled(scene.CreateObject("gone"), "gone");
  });
  Engine.DontDestroyOnLoad(*Engine.ActiveScene()->FindObject("keeper"));
  Journal.clear();
  ASSERT_TRUE(Engine.LoadScene("Second"));
  EXPECT_EQ(Engine.ActiveSceneName(), "First");  // takes effect next frame
  Frame();
  EXPECT_EQ(Engine.ActiveSceneName(), "Second");
  // The old scene is torn down completely before the new one wakes, all within one frame. "kept"
  // has no lines at all, as survivors pass through untouched.
  std::vector<std::string> expected = {"gone.OnDisable", "gone.OnDestroy", "g.Awake", "g.OnEnable",
                                       "g.Start"};
  EXPECT_EQ(Journal, expected);
  // The search finds the survivor ahead of the new scene's g, although both are live.
  EXPECT_EQ(Engine.FindObjectOfType<Journaled>(), kept);
  EXPECT_EQ(Engine.FindObjectsOfType<Journaled>().size(), 2u);
}

TEST_F(RuntimeTest, UnknownSceneIsRefused) {
  LogCapture capture;
  EXPECT_FALSE(Engine.LoadScene("Nowhere"));
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "unknown scene Nowhere"));
}

TEST_F(RuntimeTest, TimedCallsRunByNameAfterTheirDelay) {
  Journaled* r = nullptr;
  StartScene("S", [&](Scene& scene) { r = &AddJournaled(scene.CreateObject("r"), "r"); });
  Journal.clear();
  r->Invoke("Ping", 0.5);
  // 0.5 s are 30 frames. This runs 29 of them, and the single Frame below is the one in which the
  // call falls due.
  RunFor(0.5 - kFrame);
  EXPECT_TRUE(Journal.empty());
  Frame();
  EXPECT_EQ(Journal, (std::vector<std::string>{"r.Ping"}));
}

// A task need not be a member of the component that runs it; StartTask takes this free function as
// well.
Task SleepFor(double seconds) {
  co_await WaitForSeconds(seconds);
}

// What a window sleeps until: now while a task runs, else the earliest timed call.
TEST_F(RuntimeTest, NextDueTimeIsTheEarliestWorkOfAFrame) {
  Journaled* r = nullptr;
  StartScene("S", [&](Scene& scene) { r = &AddJournaled(scene.CreateObject("r"), "r"); });
  EXPECT_EQ(Engine.NextDueTime(), std::numeric_limits<double>::infinity());
  r->Invoke("Ping", 2.0);
  r->Invoke("Ping", 1.0);
  // The call due first counts, not the one added first: 1.0 wins over the earlier 2.0.
  EXPECT_DOUBLE_EQ(Engine.NextDueTime(), Engine.Time().Time + 1.0);
  r->StartTask(SleepFor(5.0));
  // A task makes the next frame due at once, even though this one sleeps for 5 s; the engine does
  // not look at what a task is waiting for.
  EXPECT_DOUBLE_EQ(Engine.NextDueTime(), Engine.Time().Time);
  r->StopAllTasks();
  r->CancelInvoke();
  Frame();
  // With the task stopped and both calls cancelled nothing is due, so the answer returns to
  // infinity.
  EXPECT_EQ(Engine.NextDueTime(), std::numeric_limits<double>::infinity());
}

TEST_F(RuntimeTest, UnknownTimedCallLogsAndDoesNothing) {
  LogCapture capture;
  Journaled* r = nullptr;
  StartScene("S", [&](Scene& scene) { r = &AddJournaled(scene.CreateObject("r"), "r"); });
  Journal.clear();
  r->Invoke("Pong", 0.0);
  Frames(3);
  EXPECT_TRUE(Journal.empty());
  // The message names the class and the operation, so a misspelt name can be traced to its
  // component.
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "unknown operation Journaled.Pong"));
  EXPECT_FALSE(r->CallOperation("Pong"));
}

TEST_F(RuntimeTest, DeactivationAndDestructionCancelTimedCalls) {
  Journaled* r = nullptr;
  StartScene("S", [&](Scene& scene) { r = &AddJournaled(scene.CreateObject("r"), "r"); });
  r->Invoke("Ping", 0.1);
  r->gameObject().SetActive(false);
  // Switching on again does not bring the cancelled call back, or Ping would appear during the 0.5
  // s below.
  r->gameObject().SetActive(true);
  // Cleared after the switching, so that its OnDisable and OnEnable lines do not hide a stray
  // Ping.
  Journal.clear();
  RunFor(0.5);
  EXPECT_TRUE(Journal.empty());
  r->Invoke("Ping", 0.1);
  Engine.Destroy(r->gameObject());
  RunFor(0.5);  // the call must not touch the destroyed component
  EXPECT_EQ(Journal, (std::vector<std::string>{"r.OnDisable", "r.OnDestroy"}));
}

// A component whose tasks report their progress.
class Stepper : public ComponentOf<Stepper> {
 public:
  static constexpr std::string_view kClassName = "Stepper";
  std::vector<std::string> Steps;

  // The tag is taken by value because the task outlives the call that created it: a reference to
  // the caller's temporary would dangle after the first wait.
  Task Seconds(double seconds, std::string tag) {
    Steps.push_back(tag + ".begin");
    co_await WaitForSeconds(seconds);
    Steps.push_back(tag + ".end");
  }
  Task Realtime(double seconds) {
    co_await WaitForSecondsRealtime(seconds);
    Steps.push_back("real");
  }
  Task EndOfFrame() {
    co_await WaitForEndOfFrame();
    Steps.push_back("eof");
  }
  // Holds only the pointer, so the caller's flag must live for as long as the task may still test
  // it.
  Task Until(const bool* flag) {
    co_await WaitUntil([flag] { return *flag; });
    Steps.push_back("until");
  }
  // Copies of an Async share one result, so the task can wait on its own copy while another thread
  // completes a different one.
  Task Await(Async<int> request) {
    int value = co_await request;
    Steps.push_back("got " + std::to_string(value));
  }
  // Has no wait and would finish inside StartTask. The co_return is what makes it a task at all;
  // calling it only creates the task, and the body runs once it is started.
  Task Immediate() {
    Steps.push_back("ran");
    co_return;
  }
};

class TaskTest : public RuntimeFixture {
 protected:
  // Gives each test a live Stepper, since a task can only be started on an active component.
  void SetUp() override {
    StartScene("S", [&](Scene& scene) { S = &scene.CreateObject("s").AddComponent<Stepper>(); });
  }
  Stepper* S = nullptr;
};

TEST_F(TaskTest, RunsAtOnceToTheFirstWaitThenResumesWhenDue) {
  S->StartTask(S->Seconds(0.3, "a"));
  EXPECT_EQ(S->Steps, (std::vector<std::string>{"a.begin"}));
  // 17 frames are about 0.283 s, just short of the 0.3 s.
  Frames(17);
  EXPECT_EQ(S->Steps.size(), 1u);
  Frame();  // 18 frames of 1/60 s = 0.3 s
  EXPECT_EQ(S->Steps, (std::vector<std::string>{"a.begin", "a.end"}));
}

TEST_F(TaskTest, ResumeOrderIsStartOrder) {
  S->StartTask(S->Seconds(0.1, "first"));
  S->StartTask(S->Seconds(0.1, "second"));
  // Both waits fall due in the same frame, so only the order in which they were started can decide
  // which resumes first.
  RunFor(0.2);
  std::vector<std::string> expected = {"first.begin", "second.begin", "first.end", "second.end"};
  EXPECT_EQ(S->Steps, expected);
}

TEST_F(TaskTest, TimeScaleStretchesScaledWaitsOnly) {
  // At half speed 0.5 s of scaled time take 1 s of the clock. After the first RunFor only 0.25 s
  // have passed for the scaled wait, while the realtime wait is already over.
  Engine.SetTimeScale(0.5);
  S->StartTask(S->Seconds(0.5, "scaled"));
  S->StartTask(S->Realtime(0.5));
  RunFor(0.5);
  EXPECT_EQ(S->Steps, (std::vector<std::string>{"scaled.begin", "real"}));
  RunFor(0.5);
  EXPECT_EQ(S->Steps.back(), "scaled.end");
}

TEST_F(TaskTest, EndOfFrameRunsAfterRender) {
  std::vector<std::string> order;
  // The hook notes whether the task had resumed when rendering took place. "render-before"
  // together with the step "eof" after the same Frame proves that the resume came later.
  Engine.SetRenderHook(
      [&] { order.push_back(S->Steps.empty() ? "render-before" : "render-after"); });
  S->StartTask(S->EndOfFrame());
  Frame();
  EXPECT_EQ(order, (std::vector<std::string>{"render-before"}));
  EXPECT_EQ(S->Steps, (std::vector<std::string>{"eof"}));
}

TEST_F(TaskTest, ConditionIsTestedEachFrame) {
  bool flag = false;
  S->StartTask(S->Until(&flag));
  Frames(5);
  EXPECT_TRUE(S->Steps.empty());
  flag = true;
  Frame();
  EXPECT_EQ(S->Steps, (std::vector<std::string>{"until"}));
}

TEST_F(TaskTest, AwaitsARequestCompletedOnAnotherThread) {
  Async<int> request;
  S->StartTask(S->Await(request));
  // The thread completes its own copy of the request. Joining it before the Frame makes sure that
  // the result is there when the task is next looked at.
  std::thread worker([request] { request.Complete(42); });
  worker.join();
  Frame();
  EXPECT_EQ(S->Steps, (std::vector<std::string>{"got 42"}));
}

TEST_F(TaskTest, DeactivationAndStopEndTasks) {
  TaskId id = S->StartTask(S->Seconds(0.1, "stopped"));
  S->StopTask(id);
  S->StartTask(S->Seconds(0.1, "deactivated"));
  S->gameObject().SetActive(false);
  S->gameObject().SetActive(true);
  RunFor(0.5);
  // Neither task gets past its wait: the first was stopped by its id, the second by the switch
  // off, and switching on again does not revive it.
  EXPECT_EQ(S->Steps, (std::vector<std::string>{"stopped.begin", "deactivated.begin"}));
}

TEST_F(TaskTest, DestructionEndsTasks) {
  S->StartTask(S->Seconds(0.1, "t"));
  Engine.Destroy(S->gameObject());
  RunFor(0.5);  // ASan reports any resume of the freed frame
  // S dangles by now, so the check asks the engine and does not read S->Steps.
  EXPECT_EQ(Engine.FindObjectOfType<Stepper>(), nullptr);
}

TEST_F(TaskTest, TaskOnInactiveComponentIsRefused) {
  LogCapture capture;
  S->gameObject().SetActive(false);
  // An id of 0 means that the task was refused. The empty Steps show that its body never began.
  EXPECT_EQ(S->StartTask(S->Immediate()), 0u);
  EXPECT_TRUE(S->Steps.empty());
  EXPECT_TRUE(capture.ContainsText("task not started"));
}

// A task that deactivates its own object while it runs.
class SelfStopper : public ComponentOf<SelfStopper> {
 public:
  static constexpr std::string_view kClassName = "SelfStopper";
  int Resumes = 0;
  Task Run() {
    ++Resumes;
    co_await WaitForNextFrame();
    ++Resumes;
    // Stops this very task while its code is running. The body still goes on to the next wait, so
    // its frame must last until then; after that it is never resumed.
    gameObject().SetActive(false);
    co_await WaitForNextFrame();
    ++Resumes;
  }
};

TEST_F(RuntimeFixture, TaskMayStopItsOwnObject) {
  SelfStopper* s = nullptr;
  StartScene("S", [&](Scene& scene) { s = &scene.CreateObject("s").AddComponent<SelfStopper>(); });
  s->StartTask(s->Run());
  Frames(4);
  // One count from the start and one from the first resume. The third increment is never reached,
  // although four frames leave time for it.
  EXPECT_EQ(s->Resumes, 2);
}

TEST_F(RuntimeTest, FocusReachesLiveComponentsAtTheNextFrame) {
  StartScene("S", [&](Scene& scene) {
    AddJournaled(scene.CreateObject("on"), "on");
    GameObject& off = scene.CreateObject("off");
    AddJournaled(off, "off");
    off.SetActive(false);
  });
  Journal.clear();
  Engine.SetApplicationFocus(false);
  EXPECT_TRUE(Journal.empty());
  Frame();
  // "Focus0" is the report of false. The inactive component hears nothing.
  EXPECT_EQ(Journal, (std::vector<std::string>{"on.Focus0"}));
}

TEST_F(RuntimeFixture, MainThreadQueueRunsPostedWorkInOrder) {
  StartScene("S", [](Scene&) {});
  std::vector<int> seen;
  std::thread worker([&] {
    // The posted work runs on the thread that calls Frame, not on the worker, so seen needs no
    // lock. Each job copies i, because the loop variable is gone by the time it runs.
    for (int i = 0; i < 3; ++i) Engine.MainThread().Post([&seen, i] { seen.push_back(i); });
  });
  worker.join();
  EXPECT_TRUE(seen.empty());
  Frame();
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
}

TEST_F(RuntimeFixture, FrameTimeFollowsTheClock) {
  StartScene("S", [](Scene&) {});
  // With the frame run by StartScene this makes 60 frames of 1/60 s, hence the 1.0 below; the
  // tolerance absorbs the rounding of the sum.
  Frames(59);
  EXPECT_NEAR(Engine.Time().Time, 1.0, 1e-9);
  EXPECT_EQ(Engine.Time().FrameCount, 60);
  EXPECT_NEAR(Engine.Time().DeltaTime, kFrame, 1e-12);
}

}  // namespace
}  // namespace zr
