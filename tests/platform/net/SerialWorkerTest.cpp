#include <gtest/gtest.h>

#include <future>
#include <string>

#include "platform/net/SerialWorker.h"

namespace zr {
namespace {

// The first job holds the worker until the test lets it go, so that the others are still
// queued when the worker is stopped.
struct Gate {
  std::promise<void> Open;
  std::shared_future<void> Opened = Open.get_future().share();
  std::promise<void> Entered;
};

TEST(SerialWorker, FinishRunsEveryQueuedJobInOrderAlsoThoseThatJobsPost) {
  std::string ran;  // written by the worker only, read after it has joined
  Gate gate;
  {
    SerialWorker worker(SerialWorker::AtStop::Finish);
    worker.Post([&] {
      gate.Entered.set_value();
      gate.Opened.wait();
      ran += "a";
    });
    worker.Post([&] {
      ran += "b";
      worker.Post([&] { ran += "d"; });
    });
    worker.Post([&] { ran += "c"; });
    gate.Entered.get_future().wait();
    worker.Stop();
    gate.Open.set_value();
  }
  EXPECT_EQ(ran, "abcd");
}

TEST(SerialWorker, DropThrowsTheQueuedJobsAwayAndPauseEndsAtOnce) {
  std::string ran;
  bool paused_through = true;
  Gate gate;
  {
    SerialWorker worker(SerialWorker::AtStop::Drop);
    worker.Post([&] {
      gate.Entered.set_value();
      gate.Opened.wait();
      paused_through = worker.Pause(3600.0);
      ran += "a";
    });
    worker.Post([&] { ran += "b"; });
    gate.Entered.get_future().wait();
    worker.Stop();
    worker.Post([&] { ran += "c"; });
    gate.Open.set_value();
  }
  EXPECT_EQ(ran, "a") << "the job under way ends; the others never run";
  EXPECT_FALSE(paused_through);
}

}  // namespace
}  // namespace zr
