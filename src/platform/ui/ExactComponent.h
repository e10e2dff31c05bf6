#pragma once
// An object's component of a class nothing can derive from, found by its exact type: the same
// answer as GameObject::GetComponent without dynamic_cast's walk up each component's class
// tree, for code that looks up several kinds on every drawn object every frame.

#include <type_traits>
#include <typeinfo>

#include "platform/runtime/GameObject.h"

namespace zr {

template <class T>
requires std::is_final_v<T> T* ExactComponent(const GameObject& object) {
  for (const auto& component : object.Components()) {
    Component& each = *component;
    if (typeid(each) == typeid(T)) return static_cast<T*>(&each);
  }
  return nullptr;
}

}  // namespace zr
