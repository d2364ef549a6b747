/*
 * Goes through the removable drives one at a time: look for the log, derive a file name from its
 * first GPS fix, ask the user, copy, then optionally open the copy and offer to remove the source.
 * The choices made in the dialog are written back to the shared instrument settings, so they carry
 * over to the next drive and the next import. The copy routine reports through its bool and its
 * reason text together, and the import reads false with an empty reason as a cancel.
 */
#include "instruments/rbs/rbs_import.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "instruments/rbs/rbs_log.h"
#include "instruments/rbs/rbs_opener.h"
#include "model/load/document_load.h"
#include "platform/atomic_file.h"
#include "platform/import_progress.h"
#include "platform/input_file.h"
#include "platform/message_box.h"
#include "platform/progress.h"
#include "platform/removable_drives.h"
#include "settings/instrument_file_settings.h"

namespace tarvex {

// The static is built on the first call and handed out by reference, so the program can install
// its dialog by assigning to the result. Until then it is empty, which the import treats like
// Cancel.
RbsSaveQuestion& RbsSaveDialog() {
    static RbsSaveQuestion question;
    return question;
}

bool CopyFileWithProgress(const std::string& from, const std::string& to, IProgress& progress,
                          std::string* reason) {
    const auto fail = [reason](const std::string& why) {
        if (reason) *reason = why;
        return false;
    };
    std::string unreadable;
    const UniqueFile in = OpenInputFile(from, unreadable);
    if (!in) return fail(unreadable);
    std::error_code ec;
    const auto size = std::filesystem::file_size(from, ec);
    // The size serves the progress bar alone, so failing to get it does not stop the copy. The 1.0
    // keeps the division below from dividing by zero.
    const double total = ec || size == 0 ? 1.0 : static_cast<double>(size);
    AtomicFile out(to);
    if (!out.OpenUnlessSameAs(from)) return fail(out.reason());
    std::vector<char> buffer(64 * 1024);
    double copied = 0;
    while (true) {
        const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), in.get());
        if (n > 0 && !out.WriteBytes(buffer.data(), n)) return fail(out.reason());
        copied += static_cast<double>(n);
        // For a 200000-byte log the first chunk gives 65536 * 100 / 200000, shown as 32. The cap
        // holds the bar at 100 when the size is unknown or the file has grown.
        progress.SetPos(static_cast<int>(std::min(100.0, copied * 100.0 / total)));
        if (progress.CancelAsked()) return false;  // the unfinished copy goes with `out`
        // A short read means end of file or an error, told apart after the loop. A log of exactly
        // 131072 bytes takes a third read, which returns 0.
        if (n < buffer.size()) break;
    }
    if (std::ferror(in.get())) return fail(std::strerror(errno ? errno : EIO));
    // An empty log gives nothing to keep: a file of that name stays as it was.
    if (copied == 0) return fail("the log is empty; nothing was copied");
    // The commit comes after the read-error and empty checks, so a partly read log does not
    // replace an existing file.
    if (!out.Commit()) return fail(out.reason());
    return true;
}

void ImportRbsData(const std::function<void(const OpenRequest&)>& openFile) {
    InstrumentFileSettings& s = AppInstrumentFileSettings();
    std::vector<std::string> drives;
    int imported = 0;
    bool logFound = false;
    const int found = RemovableDrives() ? RemovableDrives()(drives) : -1;
    if (found != 0 || drives.empty()) {
        std::fprintf(stderr, "Number of removable drives: %d\n", static_cast<int>(drives.size()));
        // A failed listing may have left some entries, and these must not be searched.
        drives.clear();
    }
    for (const std::string& root : drives) {
        std::fprintf(stderr, "Removable drive %s\n", root.c_str());
        // Nothing is put between the two parts, so the path separator has to come from one of
        // them.
        const std::string candidate = root + s.m_strRbsLogFile;
        if (::access(candidate.c_str(), R_OK) != 0) {
            std::fprintf(stderr, "Cannot access file %s\n", candidate.c_str());
            continue;
        }
        RbsSaveChoice choice;
        // A log with no GPS fix in its first 30 lines yields no name, and its drive is passed
        // over.
        if (GetRbsFileName(candidate, choice.suggestedName) != 0) continue;
        choice.openAfter = s.m_bRbsOpenAfterImport;
        choice.removeAfter = s.m_bRbsRemoveAfterImport;
        // Cancel here ends the whole command, including the drives not yet visited, whereas
        // cancelling a copy moves on to the next drive.
        if (!RbsSaveDialog() || !RbsSaveDialog()(choice)) return;
        s.m_bRbsOpenAfterImport = choice.openAfter;
        s.m_bRbsRemoveAfterImport = choice.removeAfter;

        bool copied = false;
        std::string reason;  // empty when the user cancelled the copy
        {
            // The inner block destroys the progress before any message box or opening of the copy.
            const std::unique_ptr<IProgress> progress = MakeImportProgress();
            progress->SetTitle("Downloading RBS data....");
            progress->SetRange(0, 100);
            copied = CopyFileWithProgress(candidate, choice.path, *progress, &reason);
        }
        // The log was found: whatever became of its copy, "cannot find" would be untrue.
        logFound = true;
        if (!copied) {
            if (!reason.empty())
                ShowMessage("Cannot copy RBS log file \"" + candidate + "\" to \"" + choice.path +
                                "\":\n" + reason,
                            MsgIcon::Stop);
            continue;
        }
        if (choice.openAfter && openFile) openFile(OpenRequest::UnderLine(choice.path, kRbsLine));
        // The question is skipped in one case: open set and remove clear. With both clear it is
        // still asked.
        if (!choice.openAfter || choice.removeAfter) {
            const std::string question =
                "Would you like to remove original file \"" + candidate + "\" from the USB drive?";
            if (ShowMessage(question, MsgIcon::Question, MsgButtons::YesNo, MsgAnswer::Yes) ==
                MsgAnswer::Yes)
                std::remove(candidate.c_str());
        }
        ++imported;
    }
    if (imported > 0 || logFound) return;
    ShowMessage("Cannot find RBS log file \"" + s.m_strRbsLogFile +
                    "\" on any of removable drives.\nPlease check if RBS USB drive is connected.",
                MsgIcon::Information);
}

}  // namespace tarvex
