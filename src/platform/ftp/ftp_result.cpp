/*
 * Turns the client's numeric result codes into words for the user, and sorts out the codes that
 * count as never having reached the server. Both functions are plain lookups without shared state,
 * so a new code has to be considered in each switch separately.
 */
#include "platform/ftp/ftp_result.h"

namespace tarvex::ftp {

std::string ResultText(int code) {
    switch (code) {
        case kOk:
            return "no error";
        case kBadAddress:
            return "the address is not of the form ftp://host/path";
        case kMissingArgument:
            return "no address was given";
        case kUnexpectedReply:
        case kNoReplyCode:
            return "the server's answer was not an FTP reply this program understands";
        case kNegativeReply:
            return "the server refused the request (the anonymous login, or the file is not there)";
        case kShortWrite:
        case kFileExists:
        case kLocalFileError:
            return "the file could not be stored in the temporary folder";
        case kCancelled:
        case kSocketTimeout:
            return "the server did not answer in time";
        case kBadPassiveReply:
            return "the server's passive-mode reply names no valid port";
        case kHostNotFound:
            return "the server's name could not be found";
        case kConnectFailed:
            return "the server refused the connection, or none could be made";
        case kSendFailed:
        case kReceiveFailed:
            return "the connection to the server broke off";
        case kServerClosed:
            return "the server closed the connection before the whole file had come";
        case kReplyTooLong:
            return "the server's reply was longer than an FTP reply can be";
        // These causes share one sentence, so the number is kept to tell them apart: kBindFailed
        // reads "no data connection could be made (error -1012)".
        case kNoMemory:
        case kSocketMemory:
        case kSocketArgument:
        case kBindFailed:
        case kListenFailed:
        case kAcceptFailed:
        case kLocalAddressFailed:
            return "no data connection could be made (error " + std::to_string(code) + ")";
    }
    // Reached by codes without a case of their own: kBusy gives "the download failed (error
    // -804)".
    return "the download failed (error " + std::to_string(code) + ")";
}

bool ServerUnreached(int code) {
    switch (code) {
        case kBadAddress:
        case kMissingArgument:
        case kHostNotFound:
        case kConnectFailed:
        case kCancelled:
        case kSocketTimeout:
            return true;
    }
    // A code not listed above counts as an answer from the server or a local failure, as
    // kNegativeReply and kShortWrite do.
    return false;
}

}  // namespace tarvex::ftp
