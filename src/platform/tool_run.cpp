#include "platform/tool_run.h"

#include <exception>
#include <utility>

#include "platform/message_box.h"
#include "platform/token_numbers.h"

namespace tarvex {

std::vector<std::string> FileReports(const RefusedLines& refused, const RefusedLines& flagged,
                                     const std::string& file) {
    std::vector<std::string> reports;
    if (refused.Count() > 0) reports.push_back(refused.Report(file));
    if (flagged.Count() > 0) reports.push_back(FlaggedValuesReport(flagged, file));
    return reports;
}

ToolRun::ToolRun()
    : ToolRun([](const std::string& text) { ShowMessage(text, MsgIcon::Warning); }) {}

ToolRun::ToolRun(Teller tell) : m_tell(std::move(tell)) {}

ToolRun::~ToolRun() {
    // A run cut short by an exception still tells; a teller that fails then cannot stop the
    // unwinding.
    try {
        Tell();
    } catch (const std::exception&) {
    }
}

ToolRun::File& ToolRun::Entry(const std::string& file, const std::string& unit) {
    File* entry = nullptr;
    for (File& known : m_files)
        if (known.name == file) entry = &known;
    if (!entry) entry = &m_files.emplace_back(File{file, RefusedLines(), RefusedLines()});
    // Both tallies of a file count in its unit, whichever of them is asked for first.
    if (unit != "line") {
        entry->refused.NameUnit(unit);
        entry->flagged.NameUnit(unit);
    }
    return *entry;
}

RefusedLines& ToolRun::Refused(const std::string& file, const std::string& unit) {
    return Entry(file, unit).refused;
}

RefusedLines& ToolRun::Flagged(const std::string& file, const std::string& unit) {
    return Entry(file, unit).flagged;
}

std::vector<std::string> ToolRun::Reports() const {
    std::vector<std::string> reports;
    for (const File& file : m_files) {
        std::vector<std::string> told = FileReports(file.refused, file.flagged, file.name);
        reports.insert(reports.end(), told.begin(), told.end());
    }
    return reports;
}

void ToolRun::Forget() {
    // The tallies stay, emptied: a tool may still hold them, and note more after a report.
    for (File& file : m_files) {
        file.refused.Clear();
        file.flagged.Clear();
    }
}

bool ToolRun::Untold() const { return !Reports().empty(); }

std::string ToolRun::TakeReport() {
    std::string text;
    for (const std::string& report : Reports()) text += (text.empty() ? "" : "\n") + report;
    Forget();
    return text;
}

void ToolRun::Tell() {
    const std::vector<std::string> reports = Reports();
    Forget();
    for (const std::string& report : reports) m_tell(report);
}

}  // namespace tarvex
