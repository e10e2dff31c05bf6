// zerunda: the game. For now it parses its options and runs a script headless against a
// runtime with no scenes yet; the scenes are wired here once they exist.

#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/headless/GameOptions.h"
#include "platform/headless/HeadlessApp.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/headless/ScriptDriver.h"
#include "platform/runtime/Log.h"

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

  zr::HeadlessAudio audio;
  zr::Services services;
  services.Audio = &audio;
  zr::HeadlessApp app(services, zr::RuntimeSettings{}, options.Width, options.Height);
  int status = 0;
  if (!options.Script.empty()) {
    zr::ScriptDriver driver(app, zr::ScriptHooks{}, std::cout, std::cerr);
    status = driver.Run(script, options.Script == "-" ? "stdin" : options.Script);
  }
  zr::log::Flush();
  return status;
}
