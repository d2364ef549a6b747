// Result codes of the FTP client: 0 is success, everything else a reason for failure.
// Callers normally only test for zero; the codes tell a log or a test what went wrong.
#pragma once

#include <string>

namespace tarvex::ftp {

inline constexpr int kOk = 0;
inline constexpr int kNoMemory = -801;  // or no connection object
inline constexpr int kMissingArgument = -802;
inline constexpr int kBadAddress = -803;       // not "ftp://…", too short, or a bad port
inline constexpr int kBusy = -804;             // transfer running or not logged in
inline constexpr int kUnexpectedReply = -805;  // a positive reply of the wrong class
inline constexpr int kNegativeReply = -806;    // class 4 or 5
inline constexpr int kNoReplyCode = -807;      // the reply starts with no class digit
inline constexpr int kShortWrite = -808;       // the local file took fewer bytes than received
inline constexpr int kFileExists = -811;
inline constexpr int kLocalFileError = -812;   // cannot open or position the local file
inline constexpr int kCancelled = -813;        // time-out budget spent, or a stop was asked
inline constexpr int kBadPassiveReply = -814;  // PASV reply without six numbers of 0-255

inline constexpr int kSocketArgument = -1001;
inline constexpr int kSocketMemory = -1002;
inline constexpr int kHostNotFound = -1003;
inline constexpr int kConnectFailed = -1004;  // no socket, or the connection was refused
inline constexpr int kSocketTimeout = -1006;
inline constexpr int kSendFailed = -1007;
inline constexpr int kReceiveFailed = -1009;
inline constexpr int kReplyTooLong = -1010;  // more than a reply line can hold
inline constexpr int kServerClosed = -1011;  // the peer closed (the end of a transfer)
inline constexpr int kBindFailed = -1012;
inline constexpr int kListenFailed = -1014;
inline constexpr int kAcceptFailed = -1015;
inline constexpr int kLocalAddressFailed = -1016;

// Why a download failed, in words a user can act on ("the server did not answer in time").
std::string ResultText(int code);
// Whether the code means the server was never talked to (no name, no connection, no answer),
// rather than that it answered and the file could not be had.
bool ServerUnreached(int code);

}  // namespace tarvex::ftp
