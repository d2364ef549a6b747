/*
 * Collects a download's blocks in a temporary file and settles at the end where they go. The order
 * of calls is Open, then Append for each block, then Commit or CommitAs. A step that fails returns
 * false and leaves its reason in m_error. KeepCutShort is the ending for a broken transfer: it
 * saves the bytes under a second name, tells the user and returns the path to open.
 */
#include "instruments/serial/received_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/message_box.h"

namespace tarvex {

bool ReceivedFile::Open() {
    if (m_file.Open()) return true;
    m_error = m_file.errorText();
    return false;
}

bool ReceivedFile::Append(const void* bytes, std::size_t count) {
    if (!m_file.WriteBytes(bytes, count)) {
        m_error = m_file.errorText();
        return false;
    }
    if (std::fflush(m_file.stream()) != 0) {
        m_error = "Cannot write " + m_file.target().string() + ": " + std::strerror(errno);
        return false;
    }
    // Counted only after the flush, so size() leaves out a block whose write failed.
    m_size += count;
    return true;
}

bool ReceivedFile::Commit() {
    if (m_file.Commit()) return true;
    m_error = m_file.errorText();
    return false;
}

bool ReceivedFile::CommitAs(const std::string& other) {
    // What came is copied from the temporary file into a file of its own, written the same
    // way; the temporary file of the chosen name then goes.
    return KeepWrittenCopy(m_file, other, FileAccess::Shared, true, m_error);
}

std::string LineLostHow(const std::string& comName) {
    return "the line from " + comName + " was lost";
}

std::string LineLostBeforeDataText(const std::string& comName, const std::string& path) {
    return "The line from " + comName + " was lost before any data came.\n" + path +
           " is unchanged.";
}

std::string CutShortText(const std::string& how, std::size_t bytes, const std::string& kept) {
    return "The transfer was cut short: " + how + " after " + std::to_string(bytes) +
           " bytes.\nWhat arrived is kept in\n" + kept;
}

std::string KeepCutShort(ReceivedFile& file, const std::string& how, std::size_t bytes,
                         bool offerOpen) {
    const std::string kept = CutShortName(file.target());
    // Returning an empty path here keeps the caller from opening a file that was not made.
    if (!file.CommitAs(kept)) {
        ShowMessage(file.error(), MsgIcon::Warning);
        return {};
    }
    const std::string told = CutShortText(how, bytes, kept);
    if (!offerOpen) {
        ShowMessage(told, MsgIcon::Warning);
        return {};
    }
    // Only an explicit Yes yields the path; the caller takes an empty string as nothing to open.
    const bool open =
        ShowMessage(told + "\n\nDo you want to open downloaded data?", MsgIcon::Question,
                    MsgButtons::YesNo, MsgAnswer::No) == MsgAnswer::Yes;
    return open ? kept : std::string();
}

}  // namespace tarvex
