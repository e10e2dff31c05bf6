#include "platform/runtime/Runtime.h"

#include <algorithm>
#include <cassert>
#include <limits>

#include "platform/runtime/Log.h"

namespace zr {
namespace {
// Accumulated frame steps are not exact; a wait that is due within this is due.
constexpr double kTimeTolerance = 1e-9;

template <class F>
void ForTree(GameObject& object, F&& visit) {
  visit(object);
  for (std::size_t i = 0; i < object.Children().size(); ++i)
    if (!object.Children()[i]->IsReleased()) ForTree(*object.Children()[i], visit);
}

// Every component of the objects. By index: a callback may create objects and add components.
template <class F>
void ForEachComponent(const std::vector<GameObject*>& objects, F&& visit) {
  for (std::size_t i = 0; i < objects.size(); ++i)
    for (std::size_t c = 0; c < objects[i]->Components().size(); ++c)
      visit(*objects[i]->Components()[c]);
}
}  // namespace

Runtime::Runtime(Clock& clock, Services services, RuntimeSettings settings)
    : Source(clock),
      ServiceSet(services),
      Config(std::move(settings)),
      LastSample(clock.Now()),
      Kept(std::make_unique<Scene>(*this, "DontDestroyOnLoad")) {}

Runtime::~Runtime() {
  for (std::size_t i = 0; i < Tasks.size(); ++i)  // a frame's locals may start tasks as they go
    if (Tasks[i]->Coroutine) Tasks[i]->Coroutine.destroy();
  Tasks.clear();
  TimedCalls.clear();
  Active.reset();
  Kept.reset();
}

void Runtime::RegisterScene(std::string name, SceneBuilder builder) {
  Builders[std::move(name)] = std::move(builder);
}

bool Runtime::LoadScene(std::string_view name) {
  if (Builders.find(name) == Builders.end()) {
    log::Error("unknown scene " + std::string(name));
    return false;
  }
  PendingScene = std::string(name);
  return true;
}

std::string_view Runtime::ActiveSceneName() const {
  return Active ? std::string_view(Active->Name()) : std::string_view();
}

void Runtime::DontDestroyOnLoad(GameObject& object) {
  GameObject* root = &object;
  while (root->ParentObject) root = root->ParentObject;
  if (!Active) return;
  auto& roots = Active->RootObjects;
  auto found = std::find_if(roots.begin(), roots.end(),
                            [root](const auto& candidate) { return candidate.get() == root; });
  if (found == roots.end()) return;  // already kept, or not in the active scene
  Kept->RootObjects.push_back(std::move(*found));
  roots.erase(found);
}

void Runtime::PostInput(std::function<void()> event) {
  Inputs.push_back(std::move(event));
}

void Runtime::SetApplicationFocus(bool focus) {
  PostInput([this, focus] {
    ForEachComponent(Objects, [focus](Component& component) {
      if (component.Live) component.OnApplicationFocus(focus);
    });
  });
}

void Runtime::SampleClock() {
  double sample = Source.Now();
  double real = std::max(0.0, sample - LastSample);
  LastSample = sample;
  Now.UnscaledDeltaTime = real;
  Now.UnscaledTime += real;
  Now.DeltaTime = real * Now.TimeScale;
  Now.Time += Now.DeltaTime;
  ++Now.FrameCount;
}

void Runtime::RunFrame() {
  SampleClock();
  if (!PendingScene.empty()) SwitchScene();

  std::vector<std::function<void()>> inputs;
  inputs.swap(Inputs);
  for (auto& event : inputs) event();
  MainQueue.Drain();

  // New objects go live in creation order.
  std::vector<GameObject*> fresh;
  fresh.swap(Fresh);
  for (GameObject* object : fresh) object->Fresh = false;
  for (GameObject* object : fresh)
    if (!object->Dying)
      for (std::size_t c = 0; c < object->ComponentList.size(); ++c)
        Refresh(*object->ComponentList[c]);

  ForEachComponent(Objects, [](Component& component) {
    if (component.Live && !component.Started) {
      component.Started = true;
      component.Start();
    }
  });
  ForEachComponent(Objects, [](Component& component) {
    if (component.Live && component.Started) component.Update();
  });

  RunTimedCalls();
  RunTasks(false);
  FlushDestroyQueue();
  if (RenderHook) RenderHook();
  RunTasks(true);
}

void Runtime::Register(GameObject& object) {
  ForTree(object, [this](GameObject& member) {
    if (member.Registered) return;
    member.Registered = true;
    member.Fresh = true;
    Objects.push_back(&member);
    Fresh.push_back(&member);
  });
}

void Runtime::RefreshTree(GameObject& object) {
  ForTree(object, [this](GameObject& member) {
    for (std::size_t c = 0; c < member.ComponentList.size(); ++c) Refresh(*member.ComponentList[c]);
  });
}

void Runtime::Refresh(Component& component) {
  GameObject& object = *component.Owner;
  // A dying object only goes down: its callbacks must not bring it back to life.
  if (!object.Registered || object.Fresh || object.Dying || component.Destroyed) return;
  if (!component.Awoken && object.ActiveInHierarchy()) {
    component.Awoken = true;
    component.Awake();
  }
  bool live = component.Enabled && object.ActiveInHierarchy() && !component.Destroyed;
  if (live && !component.Live) {
    component.Live = true;
    component.OnEnable();
  } else if (!live && component.Live) {
    component.Live = false;
    StopOwnedWork(component);
    component.OnDisable();
  }
}

void Runtime::StopTasks(Component& component) {
  // By index: destroying a frame runs its locals' destructors, which may start tasks.
  for (std::size_t i = 0; i < Tasks.size(); ++i)
    if (Tasks[i]->Owner == &component) StopTask(Tasks[i]->Id);
}

void Runtime::StopOwnedWork(Component& component) {
  StopTasks(component);
  CancelInvoke(component);
}

TaskId Runtime::StartTask(Component& owner, Task task) {
  Task::Handle handle = task.Release();
  if (!handle) return 0;
  if (!owner.Live) {
    log::Error("task not started: " + std::string(owner.ClassName()) + " is not active");
    handle.destroy();
    return 0;
  }
  Tasks.push_back(std::make_unique<TaskEntry>(TaskEntry{NextTaskId++, &owner, handle}));
  TaskEntry& entry = *Tasks.back();
  TaskId id = entry.Id;
  Resume(entry);
  return id;
}

void Runtime::StopTask(TaskId id) {
  for (auto& entry : Tasks) {
    if (entry->Id != id || !entry->Coroutine) continue;
    if (entry->Running) {
      entry->Cancelled = true;  // on the stack: its frame is destroyed once it suspends
    } else {
      entry->Coroutine.destroy();
      entry->Coroutine = {};
    }
  }
}

void Runtime::Resume(TaskEntry& entry) {
  // Resuming may start other tasks and grow Tasks; entries are stable behind their pointers.
  entry.Running = true;
  entry.Coroutine.resume();
  entry.Running = false;
  if (entry.Cancelled || entry.Coroutine.done()) {
    entry.Coroutine.destroy();
    entry.Coroutine = {};
    return;
  }
  Schedule(entry);
}

void Runtime::Schedule(TaskEntry& entry) {
  TaskWait& wait = entry.Coroutine.promise().Wait;
  if (wait.What == TaskWait::Kind::ScaledTime) wait.Until = Now.Time + wait.Seconds;
  if (wait.What == TaskWait::Kind::RealTime) wait.Until = Now.UnscaledTime + wait.Seconds;
  entry.ScheduledPass = Pass;
}

void Runtime::RunTasks(bool end_of_frame) {
  ++Pass;
  for (std::size_t i = 0; i < Tasks.size(); ++i) {
    TaskEntry& entry = *Tasks[i];
    if (!entry.Coroutine || entry.ScheduledPass >= Pass) continue;
    const TaskWait& wait = entry.Coroutine.promise().Wait;
    bool ready = false;
    if (end_of_frame) {
      ready = wait.What == TaskWait::Kind::EndOfFrame;
    } else {
      switch (wait.What) {
        case TaskWait::Kind::NextFrame:
          ready = true;
          break;
        case TaskWait::Kind::ScaledTime:
          ready = Now.Time + kTimeTolerance >= wait.Until;
          break;
        case TaskWait::Kind::RealTime:
          ready = Now.UnscaledTime + kTimeTolerance >= wait.Until;
          break;
        case TaskWait::Kind::Condition:
          ready = TestCondition(entry);
          break;
        case TaskWait::Kind::EndOfFrame:
          ready = false;
          break;
      }
    }
    if (ready && entry.Coroutine) Resume(entry);
  }
  std::erase_if(Tasks, [](const auto& entry) { return !entry->Coroutine; });
}

bool Runtime::TestCondition(TaskEntry& entry) {
  // The condition lives in the task's frame and may stop its own task.
  const TaskWait& wait = entry.Coroutine.promise().Wait;
  if (!wait.Condition) return true;
  entry.Running = true;
  bool ready = wait.Condition();
  entry.Running = false;
  if (!entry.Cancelled) return ready;
  entry.Coroutine.destroy();
  entry.Coroutine = {};
  return false;
}

void Runtime::Invoke(Component& owner, std::string_view operation, double delay) {
  // A template's or a dying object's call would outlive its component; it could never run.
  const GameObject& object = owner.gameObject();
  if (!object.Registered || object.Dying || owner.Destroyed) return;
  if (!owner.HasOperation(operation)) {
    log::Error("unknown operation " + std::string(owner.ClassName()) + "." +
               std::string(operation));
    return;
  }
  TimedCalls.push_back({&owner, std::string(operation), Now.Time + delay, NextCallOrder++});
}

void Runtime::CancelInvoke(Component& owner) {
  std::erase_if(TimedCalls, [&owner](const TimedCall& call) { return call.Owner == &owner; });
}

double Runtime::NextDueTime() const {
  for (const auto& entry : Tasks)
    if (entry->Coroutine && !entry->Cancelled) return Now.Time;
  double due = std::numeric_limits<double>::infinity();
  for (const TimedCall& call : TimedCalls) due = std::min(due, call.Due);
  return due;
}

void Runtime::RunTimedCalls() {
  // Calls made while these run wait for the next frame, even with no delay.
  unsigned long limit = NextCallOrder;
  for (;;) {
    auto due = TimedCalls.end();
    for (auto it = TimedCalls.begin(); it != TimedCalls.end(); ++it) {
      if (it->Order >= limit || it->Due > Now.Time + kTimeTolerance) continue;
      if (due == TimedCalls.end() || it->Due < due->Due) due = it;
    }
    if (due == TimedCalls.end()) return;
    TimedCall call = *due;
    TimedCalls.erase(due);
    if (call.Owner->Live) call.Owner->CallOperation(call.Operation);
  }
}

void Runtime::Destroy(GameObject& object) {
  if (object.Template || object.DestroyQueued || object.Dying || !object.Registered) return;
  object.DestroyQueued = true;
  DestroyQueue.push_back(&object);
}

void Runtime::FlushDestroyQueue() {
  // One at a time, in queue order; an object destroyed with its parent is skipped. OnDestroy
  // may queue more; they go in the same flush. The destroyed trees are kept, detached and
  // never found, until the flush ends: the object lists are then cleaned in one pass, not once
  // per object (a board of 900 cells would otherwise scan every object 900 times).
  for (std::size_t i = 0; i < DestroyQueue.size(); ++i)
    if (!DestroyQueue[i]->Dying) DestroyNow(*DestroyQueue[i]);
  DestroyQueue.clear();
  // The same for the children lists: a board's cells leave their parent's list in one pass,
  // not shifting the rest of it once per cell.
  for (GameObject* parent : Shrinking) {
    parent->HoldsReleased = false;
    for (std::unique_ptr<GameObject>& child : parent->ChildObjects)
      if (child->Released) Graveyard.push_back(std::move(child));
    std::erase(parent->ChildObjects, nullptr);
  }
  Shrinking.clear();
  if (Graveyard.empty()) return;
  std::erase_if(Objects, [](GameObject* candidate) { return candidate->Dying; });
  std::erase_if(Fresh, [](GameObject* candidate) { return candidate->Dying; });
  Graveyard.clear();
}

void Runtime::DestroyNow(GameObject& object) {
  std::vector<GameObject*> members;
  ForTree(object, [&members](GameObject& member) {
    member.Dying = true;
    members.push_back(&member);
  });
  // By index: a callback may add components to a member.
  for (GameObject* member : members)
    for (std::size_t c = 0; c < member->ComponentList.size(); ++c) {
      Component& component = *member->ComponentList[c];
      StopOwnedWork(component);
      if (component.Live) {
        component.Live = false;
        component.OnDisable();
      }
    }
  for (GameObject* member : members)
    for (std::size_t c = 0; c < member->ComponentList.size(); ++c) {
      Component& component = *member->ComponentList[c];
      if (component.Awoken && !component.Destroyed) component.OnDestroy();
      component.Destroyed = true;
    }
  // The callbacks may have grown the tree or given work to members already done: everything
  // under the object goes now, and nothing of it stays scheduled.
  ForTree(object, [this](GameObject& member) {
    member.Dying = true;
    for (auto& component : member.ComponentList) StopOwnedWork(*component);
  });
  auto release = [this, &object](std::vector<std::unique_ptr<GameObject>>& owners) {
    auto found = std::find_if(owners.begin(), owners.end(), [&object](const auto& candidate) {
      return candidate.get() == &object;
    });
    if (found == owners.end()) return false;
    Graveyard.push_back(std::move(*found));
    owners.erase(found);
    return true;
  };
  if (GameObject* parent = object.ParentObject) {
    object.Released = true;
    if (!parent->HoldsReleased) {
      parent->HoldsReleased = true;
      Shrinking.push_back(parent);
    }
  } else if (!(Active && release(Active->RootObjects))) {
    release(Kept->RootObjects);
  }
}

GameObject& Runtime::Instantiate(const GameObject& original, GameObject* parent) {
  auto copy = [this](auto& self, const GameObject& source,
                     GameObject* into) -> std::unique_ptr<GameObject> {
    auto object = std::make_unique<GameObject>(*this, source.ObjectName);
    object->Active = source.Active;
    object->ParentObject = into;
    object->Template = into && into->Template;
    for (const auto& component : source.ComponentList) {
      object->ComponentList.push_back(component->Clone());
      object->ComponentList.back()->Owner = object.get();
    }
    for (const auto& child : source.ChildObjects)
      if (!child->Released) object->ChildObjects.push_back(self(self, *child, object.get()));
    return object;
  };
  std::unique_ptr<GameObject> clone = copy(copy, original, parent);
  GameObject& created = *clone;
  if (parent) {
    parent->ChildObjects.push_back(std::move(clone));
    if (parent->Registered) Register(created);
  } else {
    assert(Active && "Instantiate without a parent needs an active scene");
    Active->RootObjects.push_back(std::move(clone));
    Register(created);
  }
  return created;
}

void Runtime::SwitchScene() {
  std::string name = std::move(PendingScene);
  PendingScene.clear();
  // The old scene's OnDestroy may create roots in it; they go too, before the scene is freed.
  while (Active && !Active->RootObjects.empty()) {
    for (auto& root : Active->RootObjects) Destroy(*root);
    FlushDestroyQueue();
  }
  Active = std::make_unique<Scene>(*this, name);
  Builders.find(name)->second(*Active);
}

}  // namespace zr
