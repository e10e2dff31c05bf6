#pragma once
// A behaviour attached to a GameObject. The runtime calls, in this order over its life:
// Awake (once, when its object first becomes active), OnEnable (each time it goes live),
// Start (once, before its first Update), Update (every frame while live), OnDisable (each time
// it stops being live), OnDestroy (once). Live means: enabled, object active in the hierarchy.
//
// Derive through ComponentOf<Derived>, which gives cloning and the class name:
//
//   class Careau : public ComponentOf<Careau> {
//    public:
//     static constexpr std::string_view kClassName = "Careau";
//     std::span<const Operation> Operations() const override {
//       static constexpr Operation kOps[] = {ZR_OPERATION(Careau, ClikNoir)};
//       return kOps;
//     }
//     void ClikNoir();
//   };

#include <memory>
#include <span>
#include <string_view>

#include "platform/runtime/Task.h"

namespace zr {

class Component;
class GameObject;
class Runtime;

// An operation reachable by name: bound to buttons, called by timed calls.
struct Operation {
  std::string_view Name;
  void (*Call)(Component&);
};

// The class is a template argument of its own: GCC gives an instantiation keyed only by a
// member pointer (template <auto>) weak global linkage even for a class in an anonymous
// namespace, so two such classes of one name in two files would share one caller.
template <class Class, void (Class::*Method)()>
void CallMember(Component& component) {
  (static_cast<Class&>(component).*Method)();
}
#define ZR_OPERATION(Class, Name)                   \
  ::zr::Operation {                                 \
#Name, &::zr::CallMember < Class, &Class::Name> \
  }

using TaskId = unsigned long;

class Component {
 public:
  Component() = default;
  // A copy (a clone of a template) belongs to no object yet and carries no tasks.
  Component(const Component& other) : Enabled(other.Enabled) {}
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  virtual std::string_view ClassName() const = 0;
  virtual std::unique_ptr<Component> Clone() const = 0;
  virtual std::span<const Operation> Operations() const { return {}; }

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationFocus(bool /*focus*/) {}

  GameObject& gameObject() const;
  Runtime& runtime() const;
  template <class T>
  T* GetComponent() const;

  bool IsEnabled() const { return Enabled; }
  void SetEnabled(bool enabled);
  // Enabled and the object active in the hierarchy, and past Awake/OnEnable.
  bool IsLive() const { return Live; }

  // Runs the named operation now; an unknown name logs an error and does nothing.
  bool CallOperation(std::string_view name);
  bool HasOperation(std::string_view name) const;

  // Timed call: the named operation after that many seconds of scaled time. It runs only if
  // the component is live then; on a template or an object being destroyed it is not made.
  void Invoke(std::string_view operation, double delay_seconds);
  void CancelInvoke();

  // Starts a task; it runs at once up to its first wait.
  TaskId StartTask(Task task);
  void StopTask(TaskId id);
  void StopAllTasks();

 private:
  friend class Runtime;
  friend class GameObject;
  GameObject* Owner = nullptr;
  bool Enabled = true;
  bool Awoken = false;
  bool Live = false;
  bool Started = false;
  bool Destroyed = false;
};

template <class Derived, class Base = Component>
class ComponentOf : public Base {
 public:
  std::string_view ClassName() const override { return Derived::kClassName; }
  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
};

}  // namespace zr

// Component::GetComponent is defined with GameObject.
#include "platform/runtime/GameObject.h"
