#pragma once
// Closing the last descriptor of a file that a rename replaced frees its blocks, which takes
// the file system as long as writing them did. A save keeps the old file open across its
// rename and hands the descriptor here, so that cost is paid off the caller's thread.

namespace zr {

// Takes ownership of fd and closes it on a worker thread (started on first use).
void CloseReplacedFileLater(int fd);

}  // namespace zr
