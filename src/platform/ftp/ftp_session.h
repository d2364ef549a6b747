// One anonymous FTP download: log in, retrieve one file, close. Passive mode first, active
// mode when the server refuses it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/ftp/ftp_connection.h"

namespace tarvex {

class CFtpSession {
public:
    CFtpSession(std::string host, std::uint16_t port, FtpBudget& budget)
        : m_host(std::move(host)), m_port(port), m_budget(budget) {}
    ~CFtpSession() { Close(); }
    CFtpSession(const CFtpSession&) = delete;
    CFtpSession& operator=(const CFtpSession&) = delete;

    int Login();
    // Stores the remote file in localPath. The update check passes binary, offset 0 and
    // overwrite allowed.
    int Retrieve(const std::string& remotePath, const std::string& localPath, bool binary,
                 long long offset, bool overwrite);
    void Close();

private:
    enum class State { Idle = 0, Transfer = 1, Created = 2 };

    // Sends the command line and classifies its reply by the command's verb.
    int Command(const std::string& line, FtpReply* reply = nullptr);
    int OpenDataConnection();
    int OpenPassive(const FtpReply& reply);
    int OpenActive();
    int ReceiveInto(std::FILE* file, long long& total);
    void CloseData();

    std::string m_host;
    std::uint16_t m_port;
    FtpBudget& m_budget;
    State m_state = State::Created;
    bool m_passive = false;
    std::unique_ptr<CFtpConnection> m_control;
    std::unique_ptr<CFtpConnection> m_data;
};

// The class rules of the replies: by the command's verb, and for the greeting and the reply
// after a transfer. kOk, or kUnexpectedReply, kNegativeReply, kNoReplyCode.
int ClassifyFtpReply(const std::string& verb, const FtpReply& reply);
int ClassifyFtpReply(const FtpReply& reply);

// The six numbers of a "227" reply (from the first digit after its code); kBadPassiveReply
// for fewer than six or one above 255. Gives the data port h5 * 256 + h6.
int ParsePassiveReply(const std::string& text, std::uint16_t& port);

}  // namespace tarvex
