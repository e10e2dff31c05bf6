#pragma once
// The scene runtime. One frame, in one function (RunFrame), in this order:
//   1. a requested scene load; input events; work posted to the main-thread queue
//   2. Awake and OnEnable of new objects
//   3. Start before a component's first Update
//   4. Update
//   5. timed calls, then tasks (in the order they were started)
//   6. the destroy queue (OnDisable, OnDestroy)
//   7. render (the backend's hook)
//   8. tasks waiting for the end of the frame
// Destroy only queues. An object being destroyed only goes down: what its OnDisable and
// OnDestroy do to it (reactivate, add children, start tasks or timed calls) dies with it.
// Everything here runs on the main thread.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Clock.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/MainThreadQueue.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/Services.h"
#include "platform/runtime/Task.h"

namespace zr {

struct RuntimeSettings {
  std::string DataPath;  // the persistent data folder, without a trailing slash
  bool Headless = true;
};

class Runtime {
 public:
  Runtime(Clock& clock, Services services, RuntimeSettings settings);
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;
  ~Runtime();

  // Scenes by name. LoadScene takes effect at the start of the next frame: every object of
  // the current scene is destroyed except those kept with DontDestroyOnLoad.
  void RegisterScene(std::string name, SceneBuilder builder);
  bool LoadScene(std::string_view name);  // false (and an error line) for an unknown name
  Scene* ActiveScene() const { return Active.get(); }
  std::string_view ActiveSceneName() const;
  void DontDestroyOnLoad(GameObject& object);  // a root object moves to the kept root

  void RunFrame();
  // Called at the render step of each frame.
  void SetRenderHook(std::function<void()> hook) { RenderHook = std::move(hook); }
  // Input events are delivered at the start of the next frame, in order.
  void PostInput(std::function<void()> event);
  MainThreadQueue& MainThread() { return MainQueue; }
  // Delivered to every live component at the next frame's input step.
  void SetApplicationFocus(bool focus);

  // The first active object, in creation order, that carries a component of type T, or null.
  // An object queued for destruction is found until the end of the frame.
  template <class T>
  T* FindObjectOfType() const {
    for (GameObject* object : Objects)
      if (!object->Dying && object->ActiveInHierarchy())
        if (T* found = object->GetComponent<T>()) return found;
    return nullptr;
  }
  // All components of type T on active objects, in creation order.
  template <class T>
  std::vector<T*> FindObjectsOfType() const {
    std::vector<T*> found;
    for (GameObject* object : Objects)
      if (!object->Dying && object->ActiveInHierarchy())
        for (const auto& component : object->Components())
          if (auto* typed = dynamic_cast<T*>(component.get())) found.push_back(typed);
    return found;
  }
  // Every registered object, in creation order (for the script driver and renderers).
  const std::vector<GameObject*>& AllObjects() const { return Objects; }

  // A deep copy of a template (or of any object) as the last child of parent (a root object
  // of the active scene when parent is null). Live from the next frame.
  GameObject& Instantiate(const GameObject& original, GameObject* parent);
  void Destroy(GameObject& object);

  const FrameTime& Time() const { return Now; }
  // The game time at which a frame next has work of its own, without input: now while a task
  // runs (its waits are tested every frame), else the earliest timed call, else infinity.
  // A window that shows no change sleeps until then or until an event.
  double NextDueTime() const;
  void SetTimeScale(double scale) { Now.TimeScale = scale; }

  Services& services() { return ServiceSet; }
  const Services& services() const { return ServiceSet; }
  const RuntimeSettings& Settings() const { return Config; }

 private:
  friend class Component;
  friend class GameObject;
  friend class Scene;

  struct TaskEntry {
    TaskId Id;
    Component* Owner;
    Task::Handle Coroutine;
    unsigned long ScheduledPass = 0;  // a wait is only tested in a later pass
    bool Running = false;             // its code (or its condition) is on the stack
    bool Cancelled = false;
  };
  struct TimedCall {
    Component* Owner;
    std::string Operation;
    double Due;
    unsigned long Order;
  };

  void Register(GameObject& object);
  void RefreshTree(GameObject& object);
  void Refresh(Component& component);
  void StopTasks(Component& component);
  void StopOwnedWork(Component& component);
  TaskId StartTask(Component& owner, Task task);
  void StopTask(TaskId id);
  void Resume(TaskEntry& entry);
  void Schedule(TaskEntry& entry);
  bool TestCondition(TaskEntry& entry);
  void RunTasks(bool end_of_frame);
  void RunTimedCalls();
  void Invoke(Component& owner, std::string_view operation, double delay);
  void CancelInvoke(Component& owner);
  void FlushDestroyQueue();
  void DestroyNow(GameObject& object);
  void SwitchScene();
  void SampleClock();

  Clock& Source;
  Services ServiceSet;
  RuntimeSettings Config;
  FrameTime Now;
  double LastSample = 0.0;
  bool Sampled = false;

  std::map<std::string, SceneBuilder, std::less<>> Builders;
  std::unique_ptr<Scene> Active;
  std::unique_ptr<Scene> Kept;  // objects that survive scene loads
  std::string PendingScene;

  std::vector<GameObject*> Objects;  // registered, in creation order
  std::vector<GameObject*> Fresh;    // registered, not yet activated
  std::vector<GameObject*> DestroyQueue;
  std::vector<std::unique_ptr<GameObject>> Graveyard;  // destroyed during a flush, freed at its end
  std::vector<GameObject*> Shrinking;  // parents holding Released children until the flush ends

  std::vector<std::function<void()>> Inputs;
  MainThreadQueue MainQueue;
  std::function<void()> RenderHook;

  std::vector<std::unique_ptr<TaskEntry>> Tasks;
  unsigned long Pass = 0;
  TaskId NextTaskId = 1;
  std::vector<TimedCall> TimedCalls;
  unsigned long NextCallOrder = 0;
};

}  // namespace zr
