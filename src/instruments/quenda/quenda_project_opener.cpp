// A Quenda NT project: the *.Survey file names the set, whose logs share its name with
// other endings in the same folder.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "instruments/quenda/logger_channel_open.h"
#include "instruments/quenda/quenda_file_classifier.h"
#include "instruments/quenda/quenda_file_kinds.h"
#include "instruments/quenda/quenda_opener.h"
#include "model/document/run_session.h"
#include "model/open/document_templates.h"
#include "model/open/logger_file_extension.h"
#include "platform/ascii_case.h"
#include "platform/message_box.h"
#include "settings/recent_files.h"

namespace tarvex {
namespace {

// The limit counts logs and line logs together, after side files and the project file are left
// out; a set of exactly 100 is still accepted.
constexpr std::size_t kMostMembers = 100;

// A plain search anywhere in the name, with letter case counted, so callers list each spelling
// they accept.
bool HasAny(const std::string& name, std::initializer_list<const char*> parts) {
    return std::any_of(parts.begin(), parts.end(),
                       [&](const char* part) { return name.find(part) != std::string::npos; });
}

// Files the logger writes beside its logs that hold no data to open.
bool IsSideFile(const std::string& name) {
    return HasAny(name, {".INTERPOLATOR", ".Interpolator", ".ORE", ".Ore", ".GYRO", ".Gyro",
                         ".COMMENT", ".FLAGS", ".page", ".PAGE"});
}

// One entry of the opener's work list, which is used as a stack: the entry at the back is opened
// next.
struct Member {
    std::string path;
    bool deferred = false;  // a line log put back until the GPS log is open
};

// Names as the logger's own file system compares them: without letter case.
bool NameOrder(const std::string& a, const std::string& b) { return AsciiUpper(a) < AsciiUpper(b); }

// The project's logs, in the order they are to be opened from the back of the list: the
// other logs in name order, the line log last. The logger's file system ignores letter
// case, so a log copied as "JOB1.GPS" still belongs to "Job1.Survey". False (said) when
// there are too many.
bool ListMembers(const std::string& project, std::vector<Member>& work) {
    namespace fs = std::filesystem;
    const fs::path projectPath(project);
    // The dot is part of the prefix, so "Job1.Survey" looks for "JOB1." and does not claim
    // "Job10.GPS".
    const std::string prefix = AsciiUpper(projectPath.stem().string() + ".");
    std::vector<std::string> logs, lineLogs;
    std::error_code ec;
    // With the error code given, a folder that cannot be read yields no entries instead of
    // throwing; the list then stays empty and the function still returns true.
    for (const fs::directory_entry& entry : fs::directory_iterator(projectPath.parent_path(), ec)) {
        const std::string path = entry.path().string();
        const std::string name = AsciiUpper(entry.path().filename().string());
        if (path == project || name.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string fileName = entry.path().filename().string();
        if (IsSideFile(fileName)) continue;
        (HasAny(fileName, {".LineNumber", ".LINENUMBER"}) ? lineLogs : logs).push_back(path);
    }
    if (logs.size() + lineLogs.size() > kMostMembers) {
        char text[64];
        std::snprintf(text, sizeof text, "Maximum allowed airborne files is %d",
                      static_cast<int>(kMostMembers));
        ShowMessage(text);
        return false;
    }
    std::sort(logs.begin(), logs.end(), NameOrder);
    std::sort(lineLogs.begin(), lineLogs.end(), NameOrder);
    // Both lists are pushed in reverse because the opener takes from the back. With logs A and B
    // and line log L the stack becomes L, B, A, so A opens first and L last.
    for (auto it = lineLogs.rbegin(); it != lineLogs.rend(); ++it) work.push_back({*it});
    for (auto it = logs.rbegin(); it != logs.rend(); ++it) work.push_back({*it});
    return true;
}

}  // namespace

// Works through a stack that starts with the project file alone; classifying that file as a survey
// replaces it with its members. A member that cannot be opened is mostly skipped, while a broken
// rule about the GPS or line log ends the run and returns what was opened so far.
OpenResult OpenQuendaProject(const std::string& path, const OpenOptions& options) {
    std::vector<Member> work{{path}};
    AddRecentFile(path);
    OpenResult result = OpenResult::NothingOpened();
    // A failed or refused open leaves the earlier result in place, so the caller still gets the
    // last document that did open.
    auto took = [&result](const OpenResult& r) {
        if (r.opened()) result = r;
    };
    while (!work.empty()) {
        Member member = work.back();
        work.pop_back();
        std::fprintf(stderr, "%s\n", member.path.c_str());
        const bool isProject = member.path == path;
        std::error_code ec;
        const auto size = std::filesystem::file_size(member.path, ec);
        std::FILE* file = ec ? nullptr : std::fopen(member.path.c_str(), "rb");
        if (!file) {
            // A member that cannot be read is passed over silently; only the project file itself
            // ends the run with a message.
            if (!isProject) continue;
            ShowMessage("CANNOT OPEN " + path);
            return OpenResult::NothingOpened();
        }
        std::fclose(file);
        if (size == 0 && !isProject) {
            ShowMessage("Can not read file:\n" + member.path + "\n" +
                            "It has zero size (no data in the file).",
                        MsgIcon::Warning);
            continue;
        }
        const int kind = ClassifyQuendaFile(member.path, 0, false);
        switch (kind) {
            case kQuendaSurvey:
                // A survey file found among the members is not expanded, so one project never
                // pulls in the set of another.
                if (!isProject) continue;  // another project's file
                if (!ListMembers(path, work)) return result;
                continue;
            case kQuendaGps:
                if (QuendaGpsDocument()) {
                    ShowMessage("ONLY ALLOW ONE GPS FILE TO BE OPEN");
                    continue;
                }
                // Lines loaded before any GPS document is open end the whole project, whereas a
                // second GPS log above is only skipped.
                if (ThisRun().quendaLinesLoaded) {
                    ShowMessage("ONLY ALLOW ONE LINE FILE TO BE OPEN\n - SECOND LINE FILE IGNORED");
                    return result;
                }
                took(OpenQuendaGpsLog(member.path, options));
                continue;
            case kQuendaLine:
                if (QuendaGpsDocument()) {
                    took(OpenQuendaLineLog(member.path, options));
                } else if (!member.deferred) {
                    // The names only suggest the order, and the kind found here decides. A line
                    // log met before the GPS log goes to the front of the vector, the bottom of
                    // the stack, so every other waiting member is tried first. The flag lets this
                    // happen once; coming back still without a GPS document ends the run, which
                    // keeps the loop from going round forever.
                    work.insert(work.begin(), {member.path, true});
                } else {
                    ShowMessage("NO GPS FILE FOUND IN THIS SURVEY");
                    return result;
                }
                continue;
            // Logs of these kinds are left out of a project without a message.
            case kQuendaLogInfo:
            case kQuendaT410:
            case kQuendaT430Dump:
            case kQuendaMarineMag:
            case kQuendaMag:
                continue;
            case kQuendaBase:
                took(OpenResult::FromDocument(OpenWithTemplate(
                    TemplateKind::BaseStation, member.path, QuendaLoad(options, kind))));
                continue;
            default:
                // The kinds with their own case never get here, so the range covers the remaining
                // known instrument logs.
                if (kind > kQuendaUnknown && kind < kLoggerFileKinds) {
                    took(OpenResult::FromDocument(OpenWithTemplate(
                        TemplateKind::Airborne, member.path, QuendaLoad(options, kind))));
                    continue;
                }
                if (IsSideFile(std::filesystem::path(member.path).filename().string())) continue;
                // A file no Quenda kind fits is offered as a logger channel. Only when that opener
                // says the file is not its own, and it is not a known auxiliary file, is the user
                // told.
                if (const OpenResult r = OpenInstrumentAsLoggerChannel(member.path, options);
                    !r.notMine())
                    took(r);
                else if (!IsAuxiliaryLoggerFile(member.path))
                    ShowMessage("Unknown File Type - " + member.path);
                continue;
        }
    }
    return result;
}

}  // namespace tarvex
