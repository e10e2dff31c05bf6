#include "data/GridBatches.h"

#include <simdjson.h>

#include <algorithm>
#include <cstring>
#include <iterator>

#include "data/RecordJson.h"

namespace zr {
namespace {

constexpr std::size_t kPadding = simdjson::SIMDJSON_PADDING;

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

}  // namespace

struct GridBatches::Reader {
  GridParser Parser;
  GridChecker Checker;
};

GridBatches::GridBatches(unsigned threads, bool check)
    : Threads(std::max(threads, 1u)), Check(check) {
  Readers.push_back(std::make_unique<Reader>());
  // A worker gives buffers back without allocating, so nothing it does outside its read throws.
  Free.reserve(Threads + 1);
}

GridBatches::~GridBatches() {
  StopWorkers();
}

bool GridBatches::Add(GridBatch batch) {
  // The grids are gathered in blocks made here and moved into a list of the exact size at the
  // end: a list that grows holds its old and its new array at once, and ends up to twice too
  // large.
  constexpr std::size_t kBlock = 512;
  Job job{std::move(batch), GridCount, {}, &BatchFaults.emplace_back()};
  job.Into.reserve(job.Batch.Grids.size());
  for (std::size_t g = 0; g < job.Batch.Grids.size(); ++g) {
    if (Blocks.empty() || Blocks.back().size() == kBlock) Blocks.emplace_back().reserve(kBlock);
    job.Into.push_back(&Blocks.back().emplace_back());
  }
  GridCount += job.Batch.Grids.size();
  {
    std::lock_guard lock(Lock);
    if (Declined) return false;
    Waiting.push_back(std::move(job));
  }
  if (Threads == 1) {
    while (std::optional<Job> next = Next(0)) Run(*next, *Readers.front());
  } else {
    Wake.notify_one();
    if (!Started && BatchFaults.size() > 1) StartWorkers();
    // More waiting than the workers will soon take: this thread reads one as well, which
    // also bounds the batches in memory.
    while (std::optional<Job> next = Next(Threads)) Run(*next, *Readers.front());
  }
  std::lock_guard lock(Lock);
  return !Declined;
}

std::string GridBatches::FreeBuffer() {
  std::lock_guard lock(Lock);
  if (Free.empty()) return {};
  std::string buffer = std::move(Free.back());
  Free.pop_back();
  return buffer;
}

std::optional<CheckedPlainLevels> GridBatches::Join() {
  while (std::optional<Job> next = Next(0)) Run(*next, *Readers.front());
  {
    std::unique_lock lock(Lock);
    Finished.wait(lock, [this] { return Running == 0; });
  }
  StopWorkers();
  std::vector<std::string>().swap(Free);
  if (Declined) return std::nullopt;
  CheckedPlainLevels read;
  read.Grids.level.reserve(GridCount);
  for (std::vector<Level>& block : Blocks) {
    std::move(block.begin(), block.end(), std::back_inserter(read.Grids.level));
    std::vector<Level>().swap(block);
  }
  for (std::vector<GridFault>& faults : BatchFaults)
    std::move(faults.begin(), faults.end(), std::back_inserter(read.Faults));
  if (Check && read.Grids.level.empty()) read.Faults = ValidateLevels(read.Grids);
  return read;
}

void GridBatches::Run(Job& job, Reader& reader) {
  bool read = true;
  try {
    const GridBatch& batch = job.Batch;
    for (std::size_t g = 0; read && g < batch.Grids.size(); ++g) {
      const auto [begin, end] = batch.Grids[g];
      Level& level = *job.Into[g];
      read = reader.Parser.Read(batch.Bytes.substr(begin, end - begin),
                                batch.Bytes.size() - end + batch.ReadableAfter, level);
      if (read && Check)
        reader.Checker.Run(level, static_cast<int>(job.FirstGrid + g), *job.Faults);
    }
  } catch (...) {
    // Out of memory: declined, like any grid not read; the general reader has its turn.
    read = false;
  }
  {
    std::lock_guard lock(Lock);
    if (!read) Declined = true;
    --Running;
    if (!job.Batch.Owned.empty() && Free.size() <= Threads)
      Free.push_back(std::move(job.Batch.Owned));
  }
  Finished.notify_all();
}

std::optional<GridBatches::Job> GridBatches::Next(std::size_t leave) {
  std::lock_guard lock(Lock);
  // After a decline nothing more is read.
  if (Declined) Waiting.clear();
  if (Waiting.size() <= leave) return std::nullopt;
  std::optional<Job> job(std::move(Waiting.front()));
  Waiting.pop_front();
  ++Running;
  return job;
}

void GridBatches::Work(Reader& reader) {
  for (;;) {
    {
      std::unique_lock lock(Lock);
      Wake.wait(lock, [this] { return Stopping || !Waiting.empty(); });
      if (Stopping) return;
    }
    if (std::optional<Job> next = Next(0)) Run(*next, reader);
  }
}

void GridBatches::StartWorkers() {
  Started = true;
  try {
    while (Readers.size() < Threads) {
      Reader& reader = *Readers.emplace_back(std::make_unique<Reader>());
      Workers.emplace_back([this, &reader] { Work(reader); });
    }
  } catch (...) {
    // No more threads or memory to be had: the workers started and this thread do the work.
  }
}

void GridBatches::StopWorkers() {
  {
    std::lock_guard lock(Lock);
    Stopping = true;
    Waiting.clear();
  }
  Wake.notify_all();
  Workers.clear();
}

}  // namespace zr
