#pragma once
// One component for the runtime's tests: it writes each callback it gets into a shared
// journal, tagged with its label ("a.Awake", "b.OnDestroy"), and runs the hooks a test gives
// it from its own callbacks, so that a test can act from inside a frame and read the order.

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Task.h"

namespace zr::test {

class Journaled : public ComponentOf<Journaled> {
 public:
  static constexpr std::string_view kClassName = "Journaled";
  Journaled(std::vector<std::string>* journal, std::string label)
      : Journal(journal), Label(std::move(label)) {}

  std::span<const Operation> Operations() const override {
    static constexpr Operation kOps[] = {ZR_OPERATION(Journaled, Ping)};
    return kOps;
  }
  void Ping() { Note("Ping"); }

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override {
    if (LogUpdates) Note("Update");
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
  void OnApplicationFocus(bool focus) override { Note(focus ? "Focus1" : "Focus0"); }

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
  bool LogUpdates = false;  // note every Update too
  std::function<void(Journaled&)> OnUpdate, OnDisableHook, OnDestroyHook;
};

}  // namespace zr::test
