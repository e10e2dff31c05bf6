#pragma once
// A scene: its root objects and the templates its objects clone. Our equivalent of a scene
// file is a builder function that creates and wires them (see src/scenes/).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/GameObject.h"

namespace zr {

class Scene {
 public:
  Scene(Runtime& runtime, std::string name) : Owner(&runtime), SceneName(std::move(name)) {}
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return SceneName; }
  // A new root object, live from the next frame.
  GameObject& CreateObject(std::string name);
  // A template: never live, only cloned with Runtime::Instantiate.
  GameObject& CreateTemplate(std::string name);
  GameObject* FindObject(std::string_view name) const;  // depth-first, by name
  const std::vector<std::unique_ptr<GameObject>>& Roots() const { return RootObjects; }

 private:
  friend class Runtime;
  Runtime* Owner;
  std::string SceneName;
  std::vector<std::unique_ptr<GameObject>> RootObjects;
  std::vector<std::unique_ptr<GameObject>> Templates;
};

using SceneBuilder = std::function<void(Scene&)>;

}  // namespace zr
