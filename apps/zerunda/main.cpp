// zerunda: the game. Parses its options, opens the data folder, the preferences, the network
// and the cloud, registers the two scenes and starts with "Persistent"; headless, it runs the
// script against the game.

#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <memory>
#include <random>

#include "ads/TestAdService.h"
#include "platform/cloud/OpenCloud.h"
#include "platform/headless/GameOptions.h"
#include "platform/headless/HeadlessApp.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/headless/ScriptDriver.h"
#include "platform/links/Application.h"
#include "platform/net/CurlNetwork.h"
#include "platform/random/RandomSource.h"
#include "platform/runtime/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/FilePreferences.h"
#include "scenes/GameScene.h"
#include "scenes/GameScriptHooks.h"
#include "scenes/PersistentScene.h"

namespace {

bool ReadScript(const std::string& path, std::string& text) {
  if (path == "-") {
    text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    return true;
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  std::ostringstream content;
  content << file.rdbuf();
  text = content.str();
  return static_cast<bool>(file) || file.eof();
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string_view> args(argv + 1, argv + argc);
  zr::Result<zr::GameOptions> parsed = zr::ParseGameOptions(args);
  if (!parsed) {
    std::cerr << "zerunda: " << parsed.ErrorMessage() << "\n" << zr::GameOptionsHelp();
    return zr::kExitBadArguments;
  }
  const zr::GameOptions& options = parsed.Value();
  if (options.Help) {
    std::cout << zr::GameOptionsHelp();
    return 0;
  }
  if (!options.Headless) {
    std::cerr << "zerunda: this build has no window yet: run it with --headless\n";
    return zr::kExitBadArguments;
  }
  std::string script;
  if (!options.Script.empty() && !ReadScript(options.Script, script)) {
    std::cerr << "zerunda: cannot read the script " << options.Script << "\n";
    return zr::kExitBadArguments;
  }

  zr::Result<zr::DataFolder> folder = zr::DataFolder::Open(options.DataDir);
  if (!folder) {
    std::cerr << "zerunda: " << folder.ErrorMessage() << "\n";
    return zr::kExitBadArguments;
  }
  zr::NetSettings net_settings;
  net_settings.Offline = options.Offline;
  if (!options.Probe.empty()) net_settings.ProbeUrl = options.Probe;
  zr::CurlNetwork net(net_settings);
  zr::Result<std::unique_ptr<zr::CloudDatabase>> cloud =
      zr::OpenCloud(options.Cloud, folder.Value(), zr::CloudSettings{});
  if (!cloud) {
    std::cerr << "zerunda: " << cloud.ErrorMessage() << "\n";
    return zr::kExitBadArguments;
  }
  zr::FilePreferences prefs(folder.Value());
  zr::HeadlessAudio audio;
  zr::RecordedApplication application;
  zr::TestAdService ads;
  zr::RandomSource random(options.Seed ? *options.Seed : std::random_device{}());

  zr::Services services;
  services.Prefs = &prefs;
  services.Cloud = cloud.Value().get();
  services.Audio = &audio;
  services.Net = &net;
  services.App = &application;
  services.Ads = &ads;
  services.Random = &random;
  zr::HeadlessApp app(services, zr::RuntimeSettings{.DataPath = folder.Value().Path()}, options.Width,
                      options.Height);
  zr::Runtime& engine = app.Engine();
  zr::PersistentSceneSettings first_scene{zr::ReadBuiltInProgress(), options.Test ? zr::Test::Yes : zr::Test::No,
                                          zr::Store::PlayStoree};
  engine.RegisterScene(std::string(zr::kPersistentSceneName),
                       [&first_scene](zr::Scene& scene) { zr::BuildPersistentScene(scene, first_scene); });
  engine.RegisterScene(std::string(zr::kGameSceneName), [](zr::Scene& scene) { zr::BuildGameScene(scene); });
  engine.LoadScene(zr::kPersistentSceneName);

  int status = 0;
  if (!options.Script.empty()) {
    zr::ScriptHooks hooks = zr::MakeGameScriptHooks(engine);
    static constexpr std::string_view kFirstScenePanels[] = {"StartScreen", "DSP", "Loading_Panel"};
    hooks.Dump = [&engine] { return zr::DumpGameState(engine, kFirstScenePanels); };
    zr::ScriptDriver driver(app, std::move(hooks), std::cout, std::cerr);
    status = driver.Run(script, options.Script == "-" ? "stdin" : options.Script);
  }
  zr::log::Flush();
  return status;
}
