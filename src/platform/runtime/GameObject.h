#pragma once
// An object of a scene: a name, an active flag, components and child objects, which it owns.

#include <cassert>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/runtime/Component.h"

namespace zr {

class Scene;

class GameObject {
 public:
  GameObject(Runtime& runtime, std::string name);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  const std::string& Name() const { return ObjectName; }
  Runtime& runtime() const { return *Owner; }

  // Activation, as the game sees it: SetActive(false) hides the object and its children.
  void SetActive(bool active);
  bool ActiveSelf() const { return Active; }
  bool ActiveInHierarchy() const;

  GameObject* Parent() const { return ParentObject; }
  // During the destroy queue's flush this may still hold children destroyed in it; they are
  // IsReleased(), and the runtime's searches skip them.
  const std::vector<std::unique_ptr<GameObject>>& Children() const { return ChildObjects; }
  bool IsReleased() const { return Released; }
  // A new child, appended after the existing ones.
  GameObject& CreateChild(std::string name);
  GameObject* FindChild(std::string_view name) const;  // direct children only

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& added = *component;
    Attach(std::move(component));
    return added;
  }
  template <class T>
  T* GetComponent() const {
    for (const auto& component : ComponentList) {
      if constexpr (std::is_final_v<T> && std::is_base_of_v<Component, T>) {
        // Nothing derives from T: its exact type is the one match, found without
        // dynamic_cast's walk up each component's class tree (every frame, every object).
        Component& each = *component;
        if (typeid(each) == typeid(T)) return static_cast<T*>(&each);
      } else if (auto* found = dynamic_cast<T*>(component.get())) {
        return found;
      }
    }
    return nullptr;
  }
  // This object first, then its children depth first.
  template <class T>
  T* GetComponentInChildren() const {
    if (T* found = GetComponent<T>()) return found;
    for (const auto& child : ChildObjects)
      if (!child->Released)
        if (T* found = child->GetComponentInChildren<T>()) return found;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return ComponentList; }

  bool IsTemplate() const { return Template; }
  bool IsDestroyQueued() const { return DestroyQueued; }

 private:
  friend class Runtime;
  friend class Scene;
  void Attach(std::unique_ptr<Component> component);

  Runtime* Owner;
  std::string ObjectName;
  bool Active = true;
  bool Template = false;    // a template is never live; it is only cloned
  bool Registered = false;  // known to the runtime's frame loop
  bool Fresh = false;       // registered, goes live at the next frame's activation step
  bool Dying = false;       // being destroyed by the destroy queue
  // Destroyed in the flush under way and gone from the tree: still held by the parent's list,
  // which drops such children in one pass when the flush ends; no search or walk sees it.
  bool Released = false;
  bool HoldsReleased = false;  // some children are Released
  bool DestroyQueued = false;
  GameObject* ParentObject = nullptr;
  std::vector<std::unique_ptr<GameObject>> ChildObjects;
  std::vector<std::unique_ptr<Component>> ComponentList;
};

template <class T>
T* Component::GetComponent() const {
  return gameObject().GetComponent<T>();
}

}  // namespace zr
