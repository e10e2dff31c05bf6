/*
 * Turns script text into a list of commands in one pass over its lines. ParseScript cuts off the
 * comment, finds the keyword in kKeywords and gives ParseArguments both the split words and the
 * unsplit rest of the line; that fills the fields the operation uses. ParseArguments and its
 * lambdas report a fault as text, empty for success, and the first fault ends the parse, so a
 * caller gets either the whole list or one error. A new operation needs an entry in kKeywords and
 * a case in ParseArguments.
 */
#include "platform/headless/Script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "platform/json/JsonDocument.h"
#include "platform/text/Utf16.h"

namespace zr {
namespace {

// There is no \n because lines are split before this is used; \r is included so that CRLF line
// ends do no harm.
constexpr std::string_view kBlanks = " \t\r\v\f";

std::string_view Trim(std::string_view text) {
  std::size_t begin = text.find_first_not_of(kBlanks);
  if (begin == std::string_view::npos) return {};
  std::size_t end = text.find_last_not_of(kBlanks);
  return text.substr(begin, end - begin + 1);
}

// The words are views into text, which must outlive them; a run of several blanks gives no empty
// word.
std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while ((at = text.find_first_not_of(kBlanks, at)) != std::string_view::npos) {
    std::size_t end = text.find_first_of(kBlanks, at);
    if (end == std::string_view::npos) end = text.size();
    words.push_back(text.substr(at, end - at));
    at = end;
  }
  return words;
}

// The whole word must be the number: "12" gives 12, while "12x", "+3", "-1", an empty word and a
// value too big for long give nullopt.
std::optional<long> Whole(std::string_view word) {
  long value = 0;
  auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (error != std::errc() || end != word.data() + word.size() || value < 0) return std::nullopt;
  return value;
}

// from_chars also reads "inf" and "nan"; the isfinite test refuses them, since an infinite limit
// would never run out.
std::optional<double> Number(std::string_view word) {
  double value = 0;
  auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

// Minifying makes spacing irrelevant: "[1, 2]" becomes "[1,2]", the form in which DumpValue
// returns its value, so until can compare the two as text.
std::optional<std::string> CompactJson(std::string_view text) {
  Result<JsonDocument> document = JsonDocument::Parse(text);
  if (!document) return std::nullopt;
  return simdjson::minify(document.Value().Root());
}

// Parses the arguments of one command into `command`; an empty string when they are right.
std::string ParseArguments(const std::vector<std::string_view>& args, std::string_view rest,
                           ScriptCommand& command) {
  auto count = [&](std::size_t min, std::size_t max) -> std::string {
    if (args.size() < min) return "missing argument";
    if (args.size() > max) return "too many arguments";
    return {};
  };
  // Sets the default first, so a command without the optional word at this place still has a
  // limit.
  auto seconds_limit = [&](std::size_t at) -> std::string {
    command.Seconds = kDefaultUntilSeconds;
    if (args.size() <= at) return {};
    std::optional<double> limit = Number(args[at]);
    if (!limit || *limit <= 0) return "the limit must be a positive number of seconds";
    command.Seconds = *limit;
    return {};
  };
  // Wants exactly one dot with text on both sides: "Menu.Open" gives Name "Menu" and Operation
  // "Open", while ".Open", "Menu." and "A.B.C" are refused.
  auto operation = [&](std::string_view word) -> std::string {
    std::size_t dot = word.find('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == word.size() ||
        word.find('.', dot + 1) != std::string_view::npos)
      return "the operation must be written Class.Operation";
    command.Name = std::string(word.substr(0, dot));
    command.Operation = std::string(word.substr(dot + 1));
    return {};
  };
  auto cell = [&](std::string_view word, long& into) -> std::string {
    std::optional<long> index = Whole(word);
    if (!index) return "a cell index must be a whole number, 0 or more";
    into = *index;
    return {};
  };

  // Cases that index args check its size first, and leave at the first fault that is not empty.
  std::string fault;
  switch (command.Op) {
    case ScriptOp::Frames: {
      if (!(fault = count(1, 1)).empty()) return fault;
      std::optional<long> frames = Whole(args[0]);
      if (!frames) return "the frame count must be a whole number, 0 or more";
      command.Count = *frames;
      return {};
    }
    case ScriptOp::Wait: {
      if (!(fault = count(1, 1)).empty()) return fault;
      std::optional<double> seconds = Number(args[0]);
      if (!seconds || *seconds < 0) return "the time must be a number of seconds, 0 or more";
      command.Seconds = *seconds;
      return {};
    }
    case ScriptOp::UntilScene:
    case ScriptOp::UntilShown:
      if (!(fault = count(1, 2)).empty()) return fault;
      command.Name = std::string(args[0]);
      return seconds_limit(1);
    case ScriptOp::UntilClickable:
      if (!(fault = count(1, 2)).empty()) return fault;
      if (!(fault = operation(args[0])).empty()) return fault;
      return seconds_limit(1);
    case ScriptOp::Click:
      if (!(fault = count(1, 1)).empty()) return fault;
      return operation(args[0]);
    case ScriptOp::Press:
    case ScriptOp::Drag:
      if (!(fault = count(1, 1)).empty()) return fault;
      return cell(args[0], command.Count);
    case ScriptOp::Swipe:
      if (!(fault = count(2, 2)).empty()) return fault;
      if (!(fault = cell(args[0], command.Count)).empty()) return fault;
      return cell(args[1], command.Second);
    case ScriptOp::Release:
    case ScriptOp::Delete:
    case ScriptOp::Dump:
    case ScriptOp::OpenLastLink:
      return count(0, 0);
    case ScriptOp::Type:
      // Takes rest instead of args, so blanks between words are kept as written; those at the ends
      // are already trimmed.
      if (rest.empty()) return "missing the text to type";
      if (!IsValidUtf8(rest)) return "the text is not valid UTF-8";
      command.Name = std::string(rest);
      return {};
    case ScriptOp::Screenshot:
      if (rest.empty()) return "missing the file name";
      command.Name = std::string(rest);
      return {};
    case ScriptOp::Touch2:
      if (!(fault = count(8, 8)).empty()) return fault;
      // Four numbers a finger: Touches[0] to [3] for the first, [4] to [7] for the second.
      for (std::size_t i = 0; i < 8; ++i) {
        std::optional<double> value = Number(args[i]);
        if (!value) return "positions and movements must be numbers of pixels";
        command.Touches[i] = static_cast<float>(*value);
      }
      return {};
    case ScriptOp::Until: {
      if (args.empty()) return "missing the dump key";
      command.Name = std::string(args[0]);
      // rest starts with the key, so dropping the key's length leaves the value with its inner
      // blanks.
      std::string_view value = Trim(rest.substr(args[0].size()));
      if (value.empty()) return "missing the value, as JSON";
      command.Seconds = kDefaultUntilSeconds;
      std::optional<std::string> compact = CompactJson(value);
      // The whole text is tried as JSON first, so the "2]" of "[1, 2]" is not taken for a limit.
      // With "3 5" that parse fails, the last word gives a limit of 5 seconds and "3" is the
      // value. This needs at least three words: key, value and limit.
      if (!compact && args.size() > 2) {
        // The last word is the limit when the rest before it is the value.
        std::optional<double> limit = Number(args.back());
        std::string_view before = Trim(value.substr(0, value.size() - args.back().size()));
        if (limit && *limit > 0 && (compact = CompactJson(before))) command.Seconds = *limit;
      }
      if (!compact)
        return "the value must be JSON (\"Game\", 3, true, [1,2]), then an optional limit";
      command.Operation = std::move(*compact);
      return {};
    }
    case ScriptOp::Sleep: {
      if (!(fault = count(1, 1)).empty()) return fault;
      std::optional<double> seconds = Number(args[0]);
      if (!seconds || *seconds < 0) return "the time must be a number of seconds, 0 or more";
      command.Seconds = *seconds;
      return {};
    }
    case ScriptOp::Input:
      if (args.empty()) return "missing the field's name";
      command.Name = std::string(args[0]);
      // The text is the rest of the line, which may be empty (an emptied field).
      command.Operation = std::string(Trim(rest.substr(args[0].size())));
      if (!IsValidUtf8(command.Operation)) return "the text is not valid UTF-8";
      return {};
    case ScriptOp::Text:
      if (rest.empty()) return "missing the text";
      if (!IsValidUtf8(rest)) return "the text is not valid UTF-8";
      command.Name = std::string(rest);
      return {};
    case ScriptOp::Wheel: {
      if (!(fault = count(1, 2)).empty()) return fault;
      std::optional<double> steps = Number(args[0]);
      if (!steps) return "the wheel steps must be a number (up is positive)";
      if (args.size() == 2 && args[1] != "ctrl")
        return "wheel takes ctrl or nothing after its steps";
      command.Amount = *steps;
      command.Flag = args.size() == 2;
      return {};
    }
    case ScriptOp::Key:
      if (!(fault = count(1, 1)).empty()) return fault;
      command.Name = std::string(args[0]);
      return {};
    case ScriptOp::Pointer: {
      if (!(fault = count(3, 3)).empty()) return fault;
      // Checked here because the driver only compares Name with these three words and would pass
      // over any other in silence.
      if (args[0] != "down" && args[0] != "move" && args[0] != "up")
        return "pointer takes down, move or up, then X Y";
      std::optional<double> x = Number(args[1]);
      std::optional<double> y = Number(args[2]);
      if (!x || !y) return "the position must be numbers of window pixels";
      command.Name = std::string(args[0]);
      command.Touches[0] = static_cast<float>(*x);
      command.Touches[1] = static_cast<float>(*y);
      return {};
    }
    case ScriptOp::Focus:
      if (!(fault = count(1, 1)).empty()) return fault;
      if (args[0] != "0" && args[0] != "1") return "focus takes 0 (lost) or 1 (regained)";
      command.Flag = args[0] == "1";
      return {};
  }
  return "unknown command";
}

struct Keyword {
  std::string_view Name;
  ScriptOp Op;
};
// The names differ and are matched exactly, case included, so their order does not matter.
constexpr Keyword kKeywords[] = {
    {"frames", ScriptOp::Frames},
    {"wait", ScriptOp::Wait},
    {"until-scene", ScriptOp::UntilScene},
    {"until-shown", ScriptOp::UntilShown},
    {"until-clickable", ScriptOp::UntilClickable},
    {"click", ScriptOp::Click},
    {"press", ScriptOp::Press},
    {"drag", ScriptOp::Drag},
    {"release", ScriptOp::Release},
    {"swipe", ScriptOp::Swipe},
    {"type", ScriptOp::Type},
    {"delete", ScriptOp::Delete},
    {"touch2", ScriptOp::Touch2},
    {"focus", ScriptOp::Focus},
    {"wheel", ScriptOp::Wheel},
    {"pointer", ScriptOp::Pointer},
    {"key", ScriptOp::Key},
    {"dump", ScriptOp::Dump},
    {"screenshot", ScriptOp::Screenshot},
    {"until", ScriptOp::Until},
    {"sleep", ScriptOp::Sleep},
    {"input", ScriptOp::Input},
    {"open-last-link", ScriptOp::OpenLastLink},
    {"text", ScriptOp::Text},
};

}  // namespace

Result<std::vector<ScriptCommand>> ParseScript(std::string_view text) {
  std::vector<ScriptCommand> commands;
  int line_number = 0;
  // The <= lets a last line without a newline be read: find gives npos, end becomes the size and
  // start one more, which ends the loop. An empty script passes once and yields an empty list.
  for (std::size_t start = 0; start <= text.size();) {
    std::size_t end = std::min(text.find('\n', start), text.size());
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    // Counted before blank lines are skipped, so that the numbers match the script as written.
    ++line_number;
    // The first '#' cuts the line wherever it stands, so no argument can hold one, not even the
    // text of type or input.
    line = Trim(line.substr(0, line.find('#')));
    if (line.empty()) continue;
    std::vector<std::string_view> words = Words(line);
    ScriptCommand command;
    command.Line = line_number;
    command.Source = std::string(line);
    const Keyword* keyword = nullptr;
    for (const Keyword& candidate : kKeywords)
      if (candidate.Name == words[0]) keyword = &candidate;
    auto fail = [&](const std::string& reason) {
      return Error{"line " + std::to_string(line_number) + ": " + command.Source + ": " + reason};
    };
    if (!keyword) return fail("unknown command '" + std::string(words[0]) + "'");
    command.Op = keyword->Op;
    std::vector<std::string_view> args(words.begin() + 1, words.end());
    std::string_view rest = Trim(line.substr(words[0].size()));
    if (std::string fault = ParseArguments(args, rest, command); !fault.empty()) return fail(fault);
    commands.push_back(std::move(command));
  }
  return commands;
}

}  // namespace zr
