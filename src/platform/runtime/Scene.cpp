#include "platform/runtime/Scene.h"

#include "platform/runtime/Runtime.h"

namespace zr {

GameObject& Scene::CreateObject(std::string name) {
  RootObjects.push_back(std::make_unique<GameObject>(*Owner, std::move(name)));
  GameObject& created = *RootObjects.back();
  Owner->Register(created);
  return created;
}

GameObject& Scene::CreateTemplate(std::string name) {
  Templates.push_back(std::make_unique<GameObject>(*Owner, std::move(name)));
  // Set on the root just made; no Register call follows, so frames do not step it.
  Templates.back()->Template = true;
  return *Templates.back();
}

namespace {
GameObject* FindIn(const std::vector<std::unique_ptr<GameObject>>& objects, std::string_view name) {
  for (const auto& object : objects) {
    if (object->IsReleased()) continue;
    if (object->Name() == name) return object.get();
    if (GameObject* found = FindIn(object->Children(), name)) return found;
  }
  return nullptr;
}
}  // namespace

GameObject* Scene::FindObject(std::string_view name) const {
  return FindIn(RootObjects, name);
}

}  // namespace zr
