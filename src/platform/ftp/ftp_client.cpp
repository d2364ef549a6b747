/*
 * Chains address parsing, login and retrieval into one download and stops at the first step that
 * fails. The budget limit and stop flag are kept per thread and read when the overload without a
 * budget builds one. FtpFetchTextLines downloads to a temporary file through that overload, then
 * reads the file back as lines.
 */
#include "platform/ftp/ftp_client.h"

#include <fstream>

#include "platform/ftp/ftp_address.h"
#include "platform/ftp/ftp_result.h"
#include "platform/ftp/ftp_session.h"
#include "platform/temp_file.h"

namespace tarvex {
namespace {

constexpr std::size_t kMaxLine = 2047;

// Per thread, so that the background check and a check on the user-interface thread never
// share a budget.
thread_local int t_budgetLimit = 200;
// Not owned: the flag must outlive the downloads that use it.
thread_local const std::atomic<bool>* t_stop = nullptr;

}  // namespace

void SetFtpTimeout(int units) { t_budgetLimit = units; }

void SetFtpStopFlag(const std::atomic<bool>* stop) { t_stop = stop; }

int FtpDownloadFile(const std::string& address, const std::string& localPath) {
    FtpBudget budget(t_budgetLimit, t_stop);
    return FtpDownloadFile(address, localPath, budget);
}

int FtpDownloadFile(const std::string& address, const std::string& localPath, FtpBudget& budget) {
    if (address.empty() || localPath.empty()) return ftp::kMissingArgument;
    FtpAddress parsed;
    int result = ParseFtpAddress(address, parsed);
    if (result != ftp::kOk) return result;
    CFtpSession session(parsed.host, parsed.port, budget);
    result = session.Login();
    if (result == ftp::kOk) result = session.Retrieve(parsed.path, localPath, true, 0, true);
    session.Close();
    return result;
}

int FtpFetchTextLines(const std::string& address, std::vector<std::string>& lines, int* code) {
    lines.clear();
    int unused = ftp::kOk;
    int& why = code ? *code : unused;
    // Set in advance as the reason should the temporary file not be created.
    why = ftp::kLocalFileError;
    TempFile file = TempFile::Create("FTPFILE", TempFile::Lifetime::RemoveOnDestroy);
    if (!file.ok()) return -1;
    // Only the path is needed from here on, as the download takes a file name.
    file.Close();
    why = FtpDownloadFile(address, file.path());
    if (why != ftp::kOk) return -1;
    std::ifstream in(file.path(), std::ios::binary);
    if (!in) {
        why = ftp::kLocalFileError;
        return -1;
    }
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // The splitting loop below adds nothing for an empty line, so it is added here.
        if (line.empty()) lines.emplace_back();
        // A line of 5000 characters becomes pieces of 2047, 2047 and 906.
        for (std::size_t at = 0; at < line.size(); at += kMaxLine)
            lines.push_back(line.substr(at, kMaxLine));
    }
    return 0;
}

}  // namespace tarvex
