#include "data/GridsReader.h"

#include <simdjson.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "data/GridBatches.h"
#include "platform/json/JsonSkip.h"

namespace zr {
namespace {

constexpr std::size_t kPadding = simdjson::SIMDJSON_PADDING;
// A piece of a streamed text: a dozen grids. A batch holds the grids of about two, so the
// batches in memory at once stay small beside the grids read.
constexpr std::size_t kPieceSize = 1 << 14;
// A batch cut from a whole text, which takes no memory of its own: a few dozen grids.
constexpr std::size_t kWholeTextBatch = 1 << 16;

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The bytes of the text at hand, from a whole text or from pieces read one after another; the
// grids cut from them go to the batches.
class Window {
 public:
  Window(std::string_view text, GridBatches& batches) : Bytes(text), Batches(&batches) {}
  Window(const ReadMore& more, GridBatches& batches) : More(&more), Batches(&batches) {}

  // The next byte past whitespace, without taking it; nullopt at the end (or a read error, or
  // a batch declined).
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

  // Cuts off the object that starts here for a batch; false when the text ends first or a
  // batch was declined.
  bool CutObject() {
    std::size_t end = ObjectEnd();
    while (end == std::string_view::npos) {
      if (!Fill()) return false;
      end = ObjectEnd();
    }
    Pending.emplace_back(At, end);
    At = end;
    // A whole text is handed over as it is cut; pieces go with their buffer when it is filled
    // again.
    if (!More && end - Pending.front().first >= kWholeTextBatch) return Hand({});
    return true;
  }

  // Hands over what is cut and not yet handed over; false when a batch was declined.
  bool HandRest() { return Hand(More ? std::move(Buffer) : std::string()); }

  bool Failed() const { return !Failure.empty(); }
  const std::string& FailureText() const { return Failure; }

 private:
  // One past the brace that closes the object starting at At, or npos when the bytes at hand
  // end first. Only the nesting is followed: the parser checks the rest.
  std::size_t ObjectEnd() const { return NestedValueEnd(Bytes, At); }

  // The grids cut since the last batch, as a batch; `owned`, when not empty, is the buffer
  // they lie in, at the same places as in Bytes.
  bool Hand(std::string owned) {
    if (Pending.empty()) return true;
    const std::size_t begin = Pending.front().first;
    const std::size_t end = Pending.back().second;
    GridBatch batch;
    batch.Owned = std::move(owned);
    const std::string_view bytes = batch.Owned.empty() ? Bytes : std::string_view(batch.Owned);
    batch.Bytes = bytes.substr(begin, end - begin);
    batch.ReadableAfter = bytes.size() - end;
    batch.Grids.reserve(Pending.size());
    for (const auto& [grid_begin, grid_end] : Pending)
      batch.Grids.emplace_back(grid_begin - begin, grid_end - begin);
    Pending.clear();
    return Batches->Add(std::move(batch));
  }

  // Brings in the next piece, keeping the bytes from At on; false at the end of the text.
  bool Fill() {
    if (!More || Ended) return false;
    if (Buffer.size() < Filled + kPieceSize + kPadding && !MakeRoom()) return false;
    Result<std::size_t> got = (*More)(Buffer.data() + Filled, Buffer.size() - kPadding - Filled);
    if (!got) {
      Failure = got.ErrorMessage();
      Ended = true;
      return false;
    }
    Ended = got.Value() == 0;
    Filled += got.Value();
    Bytes = std::string_view(Buffer.data(), Filled);
    return !Ended;
  }

  // Moves the bytes from At on to the start of a buffer with room for a piece: this one when
  // no cut grid lies in it, else another, and this one goes with the grids.
  bool MakeRoom() {
    const std::size_t kept = Filled - At;
    // Room for a grid cut at the end of a piece and the next piece; more for a larger grid.
    const std::size_t size = Buffer.size() >= kept + kPieceSize + kPadding
                                 ? Buffer.size()
                                 : std::max(2 * Buffer.size(), kept + 2 * kPieceSize + kPadding);
    std::string cut;  // the buffer the grids cut lie in, when it goes with them
    if (Pending.empty() && size == Buffer.size()) {
      std::memmove(Buffer.data(), Buffer.data() + At, kept);
    } else {
      std::string next = Pending.empty() ? std::string() : Batches->FreeBuffer();
      if (next.size() < size) next = std::string(size, '\0');
      // copy_n, not memcpy: before the first piece there is no buffer to copy from.
      std::copy_n(Buffer.data() + At, kept, next.data());
      Buffer.swap(next);
      cut = std::move(next);
    }
    Filled = kept;
    At = 0;
    Bytes = std::string_view(Buffer.data(), Filled);
    return Hand(std::move(cut));
  }

  std::string_view Bytes;
  std::size_t At = 0;
  const ReadMore* More = nullptr;
  GridBatches* Batches;
  std::vector<std::pair<std::size_t, std::size_t>> Pending;  // grids cut, in Bytes
  std::string Buffer;
  std::size_t Filled = 0;  // bytes of the buffer read into
  bool Ended = false;
  std::string Failure;
};

// Cuts the record into grids and hands them over; false when it is declined.
bool CutGrids(Window& window) {
  if (!window.Take('{') || !window.TakeText("\"level\"") || !window.Take(':') || !window.Take('['))
    return false;
  if (!window.Take(']')) {
    do {
      if (window.Peek() != '{' || !window.CutObject()) return false;
    } while (window.Take(','));
    if (!window.Take(']')) return false;
  }
  if (!window.Take('}') || window.Peek()) return false;
  return window.HandRest();
}

std::optional<CheckedPlainLevels> ReadWhole(std::string_view text, bool check, unsigned threads) {
  GridBatches batches(threads, check);
  Window window(text, batches);
  if (!CutGrids(window)) return std::nullopt;
  return batches.Join();
}

Result<std::optional<CheckedPlainLevels>> ReadPieces(const ReadMore& more, bool check,
                                                     unsigned threads) {
  GridBatches batches(threads, check);
  Window window(more, batches);
  const bool cut = CutGrids(window);
  if (window.Failed()) {
    // A grid declined before the piece that could not be read: read one after another, the
    // text would have been declined there, before that piece.
    if (window.HandRest() && batches.Join()) return Error{window.FailureText()};
    return std::optional<CheckedPlainLevels>();
  }
  if (!cut) return std::optional<CheckedPlainLevels>();
  return batches.Join();
}

std::optional<Levels> GridsOnly(std::optional<CheckedPlainLevels> read) {
  if (!read) return std::nullopt;
  return std::move(read->Grids);
}

}  // namespace

unsigned GridReadThreads() {
  static const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
  return threads;
}

std::optional<Levels> ReadPlainLevels(std::string_view text, unsigned threads) {
  return GridsOnly(ReadWhole(text, false, threads));
}

Result<std::optional<Levels>> ReadPlainLevels(const ReadMore& more, unsigned threads) {
  Result<std::optional<CheckedPlainLevels>> read = ReadPieces(more, false, threads);
  if (!read) return Error{read.ErrorMessage()};
  return GridsOnly(std::move(read).Value());
}

std::optional<CheckedPlainLevels> ReadCheckedPlainLevels(std::string_view text, unsigned threads) {
  return ReadWhole(text, true, threads);
}

Result<std::optional<CheckedPlainLevels>> ReadCheckedPlainLevels(const ReadMore& more,
                                                                 unsigned threads) {
  return ReadPieces(more, true, threads);
}

}  // namespace zr
