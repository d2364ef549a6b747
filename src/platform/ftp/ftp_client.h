// Downloads one small file by an "ftp://host[:port]/path" address: anonymous login,
// passive mode (active when refused), binary transfer. Every wait is bounded by the
// calling thread's budget; nothing is ever shown to the user.
#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "platform/ftp/ftp_budget.h"

namespace tarvex {

// The budget (in 100 ms steps, see FtpBudget) of the calling thread's next downloads.
// A thread that never sets one gets 200.
void SetFtpTimeout(int units);
// A flag that cancels the calling thread's downloads within one wait step; nullptr: none.
void SetFtpStopFlag(const std::atomic<bool>* stop);

// The whole download into localPath (created or overwritten): 0 or a code of ftp_result.h.
int FtpDownloadFile(const std::string& address, const std::string& localPath);
int FtpDownloadFile(const std::string& address, const std::string& localPath, FtpBudget& budget);

// Downloads into a temporary "FTPFILE" file in $TMPDIR (always removed again) and returns
// its lines, without line ends, lines longer than 2047 characters split. 0, or -1 when the
// download or the temporary file failed. An empty file gives no lines and 0. code, when
// given, receives why (a code of ftp_result.h, ftp::kOk on success).
int FtpFetchTextLines(const std::string& address, std::vector<std::string>& lines,
                      int* code = nullptr);

}  // namespace tarvex
