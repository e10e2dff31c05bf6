#pragma once
// What a save leaves to a worker thread once its new file is flushed and renamed into place, so
// that the caller (the game's frame) does not wait for the file system twice more:
// - closing the last descriptor of the file the rename replaced frees its blocks, which takes
//   as long as writing them did; a save keeps the old file open across its rename and hands
//   the descriptor here;
// - flushing the folder, which makes the rename itself last a power cut. Until then a cut
//   leaves the old file whole (the new one was flushed before the rename), never a broken one.
// The worker starts on first use and runs the jobs in the order they were asked for.

#include <string>

namespace zr {

// Takes ownership of fd and closes it on the worker.
void CloseReplacedFileLater(int fd);

// Flushes `folder` on the worker; `path` is the file replaced there, named in the error that a
// failed flush logs (it also raises the NotSaved alert; a folder removed meanwhile is no
// failure). Flushes of one folder asked for while an earlier one waits are done once.
void FlushFolderLater(std::string folder, std::string path);

// Waits until every flush asked for so far is done: the game's services call it as they close,
// so that the renames of a session outlast it.
void FinishFolderFlushes();

}  // namespace zr
