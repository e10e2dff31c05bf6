#pragma once
// The grids of a large record are parsed, read and checked on a few threads, a batch of whole
// grids at a time, and joined in file order. The thread that cuts the text into batches hands
// them over and works on one itself whenever enough are waiting; with one thread it does all
// the work and no thread is started. The threads live only as long as the read.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "data/GridValidator.h"
#include "data/GridsReader.h"
#include "data/Levels.h"

namespace zr {

// Whole grids' texts, in the bytes they lie in: a piece of a file the batch owns, or a part of
// a whole text that outlives the read.
struct GridBatch {
  std::string Owned;
  std::string_view Bytes;
  std::size_t ReadableAfter = 0;                           // how many bytes after Bytes may be read
  std::vector<std::pair<std::size_t, std::size_t>> Grids;  // where each grid begins and ends
};

class GridBatches {
 public:
  // `check`: each grid is checked too, else Faults stays empty.
  GridBatches(unsigned threads, bool check);
  ~GridBatches();  // the batches not yet read are dropped
  GridBatches(const GridBatches&) = delete;
  GridBatches& operator=(const GridBatches&) = delete;

  // Hands a batch over; false once some batch was declined, when no more are needed.
  bool Add(GridBatch batch);
  // The buffer of a batch done with, to be filled again; empty when there is none.
  std::string FreeBuffer();
  // Waits for every batch handed over: their grids in file order, or nullopt when any grid
  // was declined.
  std::optional<CheckedPlainLevels> Join();

 private:
  // The parser and the checker of one thread, reused from batch to batch.
  struct Reader;
  struct Job {
    GridBatch Batch;
    std::size_t FirstGrid = 0;
    std::vector<Level*> Into;  // where each grid goes
    std::vector<GridFault>* Faults = nullptr;
  };

  // Reads the batch and gives its buffer back.
  void Run(Job& job, Reader& reader);
  // The first batch waiting, when more than `leave` are.
  std::optional<Job> Next(std::size_t leave);
  void Work(Reader& reader);
  void StartWorkers();
  void StopWorkers();

  const unsigned Threads;
  const bool Check;
  std::size_t GridCount = 0;
  bool Started = false;
  // The grids, in blocks that are never moved, and the faults of each batch; grown by the
  // cutting thread only.
  std::deque<std::vector<Level>> Blocks;
  std::deque<std::vector<GridFault>> BatchFaults;
  // One for each thread, the cutting thread's first; all made on the cutting thread, so that
  // what their parsers leave when the read ends is its memory to use again.
  std::vector<std::unique_ptr<Reader>> Readers;

  std::mutex Lock;
  std::condition_variable Wake;      // a job came, or the workers are to stop
  std::condition_variable Finished;  // a job ended
  std::deque<Job> Waiting;
  std::size_t Running = 0;
  std::vector<std::string> Free;
  bool Declined = false;
  bool Stopping = false;
  std::vector<std::jthread> Workers;  // last: joined before what they use goes
};

}  // namespace zr
