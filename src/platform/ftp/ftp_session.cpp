/*
 * Runs an anonymous FTP download over two connections: m_control carries commands and replies,
 * m_data the file's bytes. Login must succeed before Retrieve, which opens the data connection,
 * sends the commands that lead up to RETR and copies the bytes to the local file. Command sends a
 * line, reads its reply and turns the reply's first digit into a result code, on which the next
 * step depends. m_state guards the order of calls: Created until login, Idle between transfers,
 * Transfer during one; Close brings it back to Created.
 */
#include "platform/ftp/ftp_session.h"

#include <arpa/inet.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>

#include "platform/ftp/ftp_result.h"

namespace tarvex {
namespace {

// The fixed anonymous password: 20 characters in the form of an e-mail address.
constexpr const char* kAnonymousPassword = "tarvexuser@localhost";
constexpr std::size_t kDataChunk = 1024;
// Tries for the reply after a good transfer: 50 of 300 ms each, about 15 s.
constexpr int kFinalReplyAttempts = 50;

std::string VerbOf(const std::string& line) {
    const std::size_t end = line.find_first_of(" \r\n");
    return line.substr(0, end);
}

// Transport failures end a transfer; a reply of the wrong class may be survivable.
bool IsReplyClassError(int result) {
    return result == ftp::kUnexpectedReply || result == ftp::kNegativeReply ||
           result == ftp::kNoReplyCode;
}

}  // namespace

// QUIT succeeds before the digit is looked at, so even an empty reply passes. RETR and the other
// listed verbs take class 1 or 2, since "150" announces a transfer and "226" may already close it.
// REST needs class 3, the remaining verbs class 2, so "331" after USER comes out as
// kUnexpectedReply.
int ClassifyFtpReply(const std::string& verb, const FtpReply& reply) {
    const char c = reply.Class();
    if (verb == "QUIT") return ftp::kOk;
    if (c < '1' || c > '5') return ftp::kNoReplyCode;
    if (c == '4' || c == '5') return ftp::kNegativeReply;
    static const char* const kPreliminaryOk[] = {"APPE", "LIST", "NLST", "REIN",
                                                 "RETR", "STOR", "STOU"};
    for (const char* v : kPreliminaryOk)
        if (verb == v) return c == '1' || c == '2' ? ftp::kOk : ftp::kUnexpectedReply;
    if (verb == "REST") return c == '3' ? ftp::kOk : ftp::kUnexpectedReply;
    return c == '2' ? ftp::kOk : ftp::kUnexpectedReply;
}

// With no verb to go by, class 2 alone is success: "226" gives kOk, "426" kNegativeReply and "150"
// kUnexpectedReply.
int ClassifyFtpReply(const FtpReply& reply) {
    const char c = reply.Class();
    if (c == '2') return ftp::kOk;
    if (c == '1' || c == '3') return ftp::kUnexpectedReply;
    if (c == '4' || c == '5') return ftp::kNegativeReply;
    return ftp::kNoReplyCode;
}

int ParsePassiveReply(const std::string& text, std::uint16_t& port) {
    // Starts behind the code and its separator, or the digits of "227" would be taken for the
    // first number.
    std::size_t i = 4;
    while (i < text.size() && !std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
    int numbers[6];
    for (int n = 0; n < 6; ++n) {
        if (n > 0) {
            if (i >= text.size() || text[i] != ',') return ftp::kBadPassiveReply;
            ++i;
        }
        const std::size_t start = i;
        long value = 0;
        // Reading stops after four digits, so value stays below 10000 and cannot overflow; "1000"
        // is then refused as above 255.
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) &&
               i - start < 4)
            value = value * 10 + (text[i++] - '0');
        if (i == start || value > 255) return ftp::kBadPassiveReply;
        numbers[n] = static_cast<int>(value);
    }
    // The last two numbers are the port's high and low byte: "(10,0,0,5,19,137)" gives 19 * 256 +
    // 137 = 5001. Port 0 cannot be connected to and is refused.
    const int value = numbers[4] * 256 + numbers[5];
    if (value == 0) return ftp::kBadPassiveReply;
    port = static_cast<std::uint16_t>(value);
    return ftp::kOk;
}

int CFtpSession::Command(const std::string& line, FtpReply* reply) {
    // There is no control connection before Login or after Close.
    if (!m_control) return ftp::kNoMemory;
    FtpReply local;
    FtpReply& answer = reply ? *reply : local;
    // Cleared before sending, so that after a failed Send the caller doesn't read the text of an
    // earlier reply.
    answer.text.clear();
    int result = m_control->Send(line);
    if (result == ftp::kOk) result = m_control->ReadReply(answer, ReplyWait::Command());
    if (result != ftp::kOk) return result;
    return ClassifyFtpReply(VerbOf(line), answer);
}

int CFtpSession::Login() {
    if (m_host.empty()) return ftp::kMissingArgument;
    if (m_state != State::Created) return ftp::kBadAddress;
    sockaddr_in server{};
    server.sin_family = AF_INET;
    server.sin_port = htons(m_port);
    int result = ResolveIpv4(m_host, m_budget, server.sin_addr);
    if (result != ftp::kOk) return result;
    m_control = std::make_unique<CFtpConnection>(m_budget);
    result = m_control->Connect(server);
    if (result != ftp::kOk) {
        m_control.reset();
        return result;
    }
    FtpReply greeting;
    m_control->ReadReply(greeting, ReplyWait::Attempts(1));
    // The result is dropped because the usual "331" is not success under the class rules; the
    // reply to PASS decides the login.
    Command("USER anonymous\r\n");
    result = Command(std::string("PASS ") + kAnonymousPassword + "\r\n");
    if (result == ftp::kOk) {
        m_state = State::Idle;
        return ftp::kOk;
    }
    // The state is still Created here, so once the control connection is gone Login may be tried
    // again.
    Command("QUIT\r\n");
    CloseData();
    m_control.reset();
    return result;
}

int CFtpSession::OpenPassive(const FtpReply& reply) {
    std::uint16_t port = 0;
    int result = ParsePassiveReply(reply.text, port);
    if (result != ftp::kOk) return result;
    // The data connection goes to the server already talked to, whatever address the
    // reply names: a server must not be able to send the client elsewhere.
    sockaddr_in peer{};
    result = m_control->PeerAddress(peer);
    if (result != ftp::kOk) return result;
    peer.sin_port = htons(port);
    m_data = std::make_unique<CFtpConnection>(m_budget);
    return m_data->Connect(peer);
}

int CFtpSession::OpenActive() {
    // The server connects back to the address the control connection uses on this side;
    // a socket bound to "any address" would tell it 0.0.0.0.
    sockaddr_in local{};
    int result = m_control->LocalAddress(local);
    if (result != ftp::kOk) return result;
    m_data = std::make_unique<CFtpConnection>(m_budget);
    sockaddr_in listening{};
    // Listening comes before PORT, because the port is known only once the socket is bound and the
    // server needs it in the command.
    result = m_data->Listen(local.sin_addr, listening);
    if (result != ftp::kOk) return result;
    // s_addr is in network byte order, so its bytes in memory are already the address from left to
    // right. Port 5001 is sent as 19,137, the reverse of the sum in ParsePassiveReply.
    const auto* a = reinterpret_cast<const unsigned char*>(&listening.sin_addr.s_addr);
    const unsigned port = ntohs(listening.sin_port);
    char line[64];
    std::snprintf(line, sizeof line, "PORT %d,%d,%d,%d,%d,%d\r\n", a[0], a[1], a[2], a[3],
                  port >> 8, port & 0xFF);
    return Command(line);
}

int CFtpSession::OpenDataConnection() {
    FtpReply reply;
    int result = Command("PASV\r\n", &reply);
    if (result == ftp::kOk) {
        m_passive = true;
        result = OpenPassive(reply);
    } else if (IsReplyClassError(result)) {
        result = OpenActive();
    }
    if (result != ftp::kOk) {
        m_passive = false;
        m_data.reset();
    }
    return result;
}

int CFtpSession::ReceiveInto(std::FILE* file, long long& total) {
    char chunk[kDataChunk];
    for (;;) {
        std::size_t got = 0;
        const int result = m_data->Receive(chunk, sizeof chunk, got);
        // The server marks the end of the file by closing the data connection; whether the file is
        // whole is judged later, in Retrieve.
        if (result == ftp::kServerClosed) return ftp::kOk;
        if (result != ftp::kOk) return result;
        if (got == 0) continue;
        // Counted before the write, so total is the bytes received, not the bytes stored.
        total += static_cast<long long>(got);
        if (std::fwrite(chunk, 1, got, file) != got) return ftp::kShortWrite;
        if (!m_budget.Spend()) return ftp::kCancelled;
    }
}

int CFtpSession::Retrieve(const std::string& remotePath, const std::string& localPath, bool binary,
                          long long offset, bool overwrite) {
    if (remotePath.empty() || localPath.empty()) return ftp::kMissingArgument;
    if (m_state != State::Idle || !m_control) return ftp::kBusy;
    std::error_code ec;
    if (!overwrite && std::filesystem::exists(localPath, ec)) return ftp::kFileExists;

    m_state = State::Transfer;
    int result = OpenDataConnection();
    if (result == ftp::kOk) result = Command(binary ? "TYPE I\r\n" : "TYPE A\r\n");
    long long expected = 0;
    if (result == ftp::kOk) {
        FtpReply size;
        // SIZE is optional: a refusal leaves expected at 0, which turns off the length check at
        // the end, while a transport error ends the download. "213 1048576" is read from its fifth
        // character and gives 1048576.
        const int sized = Command("SIZE " + remotePath + "\r\n", &size);
        if (sized == ftp::kOk && size.text.size() > 4)
            expected = std::strtoll(size.text.c_str() + 4, nullptr, 10);
        else if (sized != ftp::kOk && !IsReplyClassError(sized))
            result = sized;
    }
    if (result == ftp::kOk && offset > 0)
        result = Command("REST " + std::to_string(offset) + "\r\n");
    bool finalReplyGiven = false;  // RETR answered at once with its closing reply
    if (result == ftp::kOk) {
        FtpReply retrieve;
        result = Command("RETR " + remotePath + "\r\n", &retrieve);
        finalReplyGiven = retrieve.Class() == '2';
        // In active mode the server connects after it has taken RETR, so accepting has to wait
        // until here.
        if (result == ftp::kOk && !m_passive) result = m_data->Accept();
    }
    std::FILE* file = nullptr;
    if (result == ftp::kOk) {
        // Opened after RETR was accepted, so a refused request leaves an existing local file
        // untouched. "r+" keeps the bytes before offset and needs the file to exist; "w+" creates
        // or empties it.
        file = std::fopen(localPath.c_str(),
                          offset > 0 ? (binary ? "r+b" : "r+") : (binary ? "w+b" : "w+"));
        if (!file || (offset > 0 && ::fseeko(file, offset, SEEK_SET) != 0))
            result = ftp::kLocalFileError;
    }
    long long total = 0;
    if (result == ftp::kOk) result = ReceiveInto(file, total);
    if (result != ftp::kOk && result != ftp::kCancelled) {
        Command("QUIT\r\n");
        FtpReply extra;
        m_control->ReadReply(extra, ReplyWait::Attempts(1));
    }
    // fclose writes out what is still buffered, so a full disk may show up here first; an earlier
    // error keeps its own code.
    if (file && std::fclose(file) != 0 && result == ftp::kOk) result = ftp::kShortWrite;
    // Returns without waiting for more replies. The state stays Transfer and m_data stays open
    // until Close, so another Retrieve before that gets kBusy.
    if (result == ftp::kCancelled) return result;

    m_data.reset();
    // After a good transfer the closing reply is read unless RETR already brought it; waiting for
    // a second one would use up the tries and turn success into failure.
    if (result != ftp::kOk || !finalReplyGiven) {
        FtpReply closing;
        const int read = m_control->ReadReply(
            closing, ReplyWait::Attempts(result == ftp::kOk ? kFinalReplyAttempts : 1));
        // A transfer is only good when the server says so: a closed data connection
        // followed by 426 is a broken transfer, not the end of the file.
        if (result == ftp::kOk) result = read == ftp::kOk ? ClassifyFtpReply(closing) : read;
    }
    if (result == ftp::kOk && expected > 0 && total < expected) result = ftp::kServerClosed;
    m_state = State::Idle;
    m_passive = false;
    return result;
}

void CFtpSession::CloseData() {
    if (!m_data) return;
    // The data connection goes first; the server may then report the end of the transfer on the
    // control connection, and one short try picks that up.
    m_data.reset();
    if (m_control && m_control->connected()) {
        FtpReply reply;
        m_control->ReadReply(reply, ReplyWait::Attempts(1));
    }
}

void CFtpSession::Close() {
    if (m_control && m_control->connected()) {
        m_control->Send("ABORT\r\n");
        FtpReply ignored;
        m_control->ReadReply(ignored, ReplyWait::Attempts(1));
    }
    // Has to run before m_control is reset, as it reads a reply from it.
    CloseData();
    m_control.reset();
    m_data.reset();
    m_state = State::Created;
    m_passive = false;
}

}  // namespace tarvex
