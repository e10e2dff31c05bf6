/*
 * Builds a start scene around DataSaved_Loader and gives loader tests the means to arrange their
 * sources and wait for the outcome. A test places local files or cloud records first, calls
 * StartPersistent, shows DSP through State(), and then steps frames with ReachGame or ReachStop.
 * The three progress records have different first points, 0, 7 and 3, so the result tells which
 * source was used.
 */
#pragma once
// The start screen as far as the loader needs it, on the shell fixture.

#include <filesystem>
#include <string>

#include "data/FileNames.h"
#include "shell/DataSaved_Loader.h"
#include "shell/Persistent.h"
#include "shell/ShellFixture.h"
#include "shell/ShellTestGrids.h"

namespace zr::test {

inline constexpr const char* kBuiltInProgress =
    R"({"CharactersSaved":["","",""],"Points":[0,0,0]})";
inline constexpr const char* kSavedProgress =
    R"({"CharactersSaved":["0abc","",""],"Points":[7,0,0]})";
// This record has two entries where the other two have three, so a list shorter than the grids can
// occur.
inline constexpr const char* kCloudProgress = R"({"CharactersSaved":["0xyz",""],"Points":[3,0]})";

class LoaderTest : public ShellFixture {
 protected:
  // Both arguments go on to ShellFixture; a derived fixture picks held or worker delivery here.
  explicit LoaderTest(MemoryCloud::Delivery delivery = MemoryCloud::Delivery::Immediate,
                      bool headless = false)
      : ShellFixture(delivery, headless) {}

  // The start screen as far as the loader needs it: Persistent, and DSP hidden until Passe or
  // Play shows it.
  void StartPersistent() {
    // The loader's target scene must be registered under this name, because ReachGame compares the
    // active scene with it.
    Engine.RegisterScene("Game", [](Scene& scene) { scene.CreateObject("Demarage"); });
    StartScene("Persistent", [this](Scene& scene) {
      Persistent& persistent = scene.CreateObject("Persistent").AddComponent<Persistent>();
      GameObject& dsp = scene.CreateObject("DSP");
      // Hidden before the loader is added, so its pointers are set before it is first shown.
      dsp.SetActive(false);
      Loader = &dsp.AddComponent<DataSaved_Loader>();
      GameObject& panel = dsp.CreateChild("Loading_Panel");
      panel.SetActive(false);
      Loader->Loading_Panel = &panel;
      Loader->Info = &panel.CreateChild("Info").AddComponent<Text>();
      Retry = &panel.CreateChild("Retry");
      Loader->RetryButton = Retry;
      Loader->DataSavedFile = kBuiltInProgress;
      persistent.DSP = &dsp;
    });
    ASSERT_NE(Persistent::instance, nullptr);
  }
  // Valid only after StartPersistent; the pointer is dereferenced without a check.
  Persistent& State() { return *Persistent::instance; }

  void SaveFile(std::string_view name, const std::string& text) {
    zr::testing::WriteTestFile(FilePath(name), text);
  }
  std::string ReadFile(std::string_view name) { return zr::testing::ReadTestFile(FilePath(name)); }
  bool HasFile(std::string_view name) { return std::filesystem::exists(FilePath(name)); }
  // File names start with a slash, which folder entries lack, so the first character is cut:
  // "/a.json" looks for entries beginning with "a.json.corrupt-". An empty name would make substr
  // throw.
  bool HasSetAside(std::string_view name) {
    std::string prefix = std::string(name.substr(1)) + ".corrupt-";
    for (const std::string& entry : Folder.Entries())
      if (entry.rfind(prefix, 0) == 0) return true;
    return false;
  }
  void SeedCloudGrids(int count) { ASSERT_TRUE(Cloud.Seed({"levels"}, SomeGridsJson(count))); }
  void SeedLocalFiles(int grids) {
    SaveFile(kProgressFileName, kSavedProgress);
    SaveFile(kGridsFileName, SomeGridsJson(grids));
  }

  // 120 frames are two seconds of game time; false means that the scene was not reached by then.
  bool ReachGame(int frames = 120) {
    return FramesUntil([this] { return ActiveScene() == "Game"; }, frames);
  }
  bool ReachStop(int frames = 120) {
    return FramesUntil([this] { return Loader->Stopped(); }, frames);
  }
  std::string InfoText() { return Loader->Info->Value; }

  DataSaved_Loader* Loader = nullptr;
  GameObject* Retry = nullptr;
};

}  // namespace zr::test
