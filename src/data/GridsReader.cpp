#include "data/GridsReader.h"

#include <simdjson.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "data/RecordJson.h"
#include "platform/json/JsonSkip.h"

namespace zr {
namespace {

constexpr std::size_t kPadding = simdjson::SIMDJSON_PADDING;
// A piece of a streamed text: a few dozen grids.
constexpr std::size_t kPieceSize = 1 << 16;

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// One grid's text at a time, with one parser: its tape is the size of the largest grid so far,
// and stays in the cache.
class GridParser {
 public:
  // A grid lies two levels down in its record: the record's limit on nesting, less those two.
  GridParser() : Usable(!Parser.allocate(4096, simdjson::DEFAULT_MAX_DEPTH - 2)) {}

  // `readable_after`: how many bytes after the text may be read (the parser reads a little
  // past the end); too few, and the text is copied first.
  bool Read(std::string_view text, std::size_t readable_after, Level& level) {
    if (!Usable) return false;
    const char* bytes = text.data();
    if (readable_after < kPadding) {
      Copy.resize(text.size() + kPadding);
      std::memcpy(Copy.data(), text.data(), text.size());
      bytes = Copy.data();
    }
    simdjson::dom::element grid;
    if (Parser.parse(bytes, text.size(), false).get(grid)) return false;
    Result<Level> read = ReadRecord<Level>(grid);
    if (!read) return false;
    level = std::move(read).Value();
    return true;
  }

 private:
  simdjson::dom::parser Parser;
  bool Usable;
  std::string Copy;
};

// The bytes of the text at hand, from a whole text or from pieces read one after another.
class Window {
 public:
  explicit Window(std::string_view text) : Bytes(text) {}
  explicit Window(const ReadMore& more) : More(&more) {}

  // The next byte past whitespace, without taking it; nullopt at the end (or a read error).
  std::optional<char> Peek() {
    for (;;) {
      while (At < Bytes.size() && IsSpace(Bytes[At])) ++At;
      if (At < Bytes.size()) return Bytes[At];
      if (!Fill()) return std::nullopt;
    }
  }

  bool Take(char c) {
    if (Peek() != c) return false;
    ++At;
    return true;
  }

  bool TakeText(std::string_view text) {
    if (!Peek()) return false;
    while (Bytes.size() - At < text.size())
      if (!Fill()) return false;
    if (Bytes.substr(At, text.size()) != text) return false;
    At += text.size();
    return true;
  }

  // Reads the object that starts here; false when it is not one the parser reads.
  bool ReadObject(GridParser& parser, Level& level) {
    std::size_t end = ObjectEnd();
    while (end == std::string_view::npos) {
      if (!Fill()) return false;
      end = ObjectEnd();
    }
    const std::string_view text = Bytes.substr(At, end - At);
    const std::size_t readable_after = Bytes.size() - end + Spare;
    At = end;
    return parser.Read(text, readable_after, level);
  }

  bool Failed() const { return !Failure.empty(); }
  const std::string& FailureText() const { return Failure; }

 private:
  // One past the brace that closes the object starting at At, or npos when the bytes at hand
  // end first. Only the nesting is followed: the parser checks the rest.
  std::size_t ObjectEnd() const { return NestedValueEnd(Bytes, At); }

  // Brings in the next piece, keeping the bytes from At on; false at the end of the text.
  bool Fill() {
    if (!More || Ended) return false;
    const std::size_t kept = Bytes.size() - At;
    if (Buffer.size() < kept + kPieceSize + kPadding) {
      // Room for a grid cut at the end of a piece and the next piece; more for a larger grid.
      std::string larger(std::max(2 * Buffer.size(), kept + 2 * kPieceSize + kPadding), '\0');
      // copy_n, not memcpy: before the first piece there is no buffer to copy from.
      std::copy_n(Bytes.data() + At, kept, larger.data());
      Buffer.swap(larger);
    } else {
      std::memmove(Buffer.data(), Bytes.data() + At, kept);
    }
    Result<std::size_t> got = (*More)(Buffer.data() + kept, Buffer.size() - kPadding - kept);
    if (!got) {
      Failure = got.ErrorMessage();
      Ended = true;
      return false;
    }
    Ended = got.Value() == 0;
    Bytes = std::string_view(Buffer.data(), kept + got.Value());
    Spare = Buffer.size() - Bytes.size();
    At = 0;
    return !Ended;
  }

  std::string_view Bytes;
  std::size_t At = 0;
  const ReadMore* More = nullptr;
  std::string Buffer;
  std::size_t Spare = 0;  // bytes of the buffer after Bytes
  bool Ended = false;
  std::string Failure;
};

std::optional<Levels> ReadGrids(Window& window) {
  // The grids are gathered in blocks and moved into a list of the exact size at the end: a
  // list that grows holds its old and its new array at once, and ends up to twice too large.
  constexpr std::size_t kBlock = 512;
  std::vector<std::vector<Level>> blocks;
  std::size_t count = 0;
  GridParser parser;
  if (!window.Take('{') || !window.TakeText("\"level\"") || !window.Take(':') || !window.Take('['))
    return std::nullopt;
  if (!window.Take(']')) {
    do {
      if (blocks.empty() || blocks.back().size() == kBlock) blocks.emplace_back().reserve(kBlock);
      if (window.Peek() != '{' || !window.ReadObject(parser, blocks.back().emplace_back()))
        return std::nullopt;
      ++count;
    } while (window.Take(','));
    if (!window.Take(']')) return std::nullopt;
  }
  if (!window.Take('}') || window.Peek()) return std::nullopt;
  Levels levels;
  levels.level.reserve(count);
  for (std::vector<Level>& block : blocks) {
    std::move(block.begin(), block.end(), std::back_inserter(levels.level));
    std::vector<Level>().swap(block);
  }
  return levels;
}

}  // namespace

std::optional<Levels> ReadPlainLevels(std::string_view text) {
  Window window(text);
  return ReadGrids(window);
}

Result<std::optional<Levels>> ReadPlainLevels(const ReadMore& more) {
  Window window(more);
  std::optional<Levels> levels = ReadGrids(window);
  if (window.Failed()) return Error{window.FailureText()};
  return levels;
}

}  // namespace zr
