#include "platform/runtime/GameObject.h"

#include "platform/runtime/Runtime.h"

namespace zr {

GameObject::GameObject(Runtime& runtime, std::string name)
    : Owner(&runtime), ObjectName(std::move(name)) {}

GameObject::~GameObject() = default;

bool GameObject::ActiveInHierarchy() const {
  for (const GameObject* object = this; object; object = object->ParentObject)
    if (!object->Active) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (Active == active) return;
  Active = active;
  Owner->RefreshTree(*this);
}

GameObject& GameObject::CreateChild(std::string name) {
  auto child = std::make_unique<GameObject>(*Owner, std::move(name));
  GameObject& created = *child;
  created.ParentObject = this;
  created.Template = Template;
  ChildObjects.push_back(std::move(child));
  // Register marks the child Fresh, so it goes live at the next activation step, not here.
  if (Registered) Owner->Register(created);
  return created;
}

GameObject* GameObject::FindChild(std::string_view name) const {
  for (const auto& child : ChildObjects)
    if (!child->Released && child->ObjectName == name) return child.get();
  return nullptr;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  component->Owner = this;
  ComponentList.push_back(std::move(component));
  // On a registered object that is no longer Fresh, Awake and OnEnable can run before this
  // returns.
  if (Registered) Owner->Refresh(*ComponentList.back());
}

}  // namespace zr
