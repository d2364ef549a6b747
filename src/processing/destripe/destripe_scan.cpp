/*
 * Classifies the first line of an input file, then streams all its points through one CCleanLine
 * object that works out the line count, extent, azimuth and cell size. ReadDestripeHeader sets the
 * hasHeader flag by which the scan's reader skips line one, so it belongs before ScanDestripeFile.
 * The scan checks the setup, feeds the points, closes the last line and only then judges the line
 * count. Its failures show a message, but a cancel returns false silently.
 */
#include "processing/destripe/destripe_scan.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/message_box.h"
#include "platform/progress.h"
#include "processing/destripe/clean_line.h"
#include "processing/destripe/column_text.h"
#include "processing/destripe/destripe_messages.h"
#include "processing/destripe/destripe_records.h"

namespace tarvex {

namespace {

bool StartsWithMarker(std::string_view line) {
    return !line.empty() && (line[0] == '#' || line[0] == '<' || line[0] == '>');
}

}  // namespace

bool IsDestripeHeaderLine(std::string_view firstLine) {
    // The marker decides before any token is looked at, so "#1 2 3" is a header. An empty first
    // line is not one; the reader passes over it as blank.
    if (StartsWithMarker(firstLine)) return true;
    const auto tokens = SplitColumnText(firstLine);
    double value = 0;
    return !tokens.empty() && !ParseWholeNumber(tokens[0], &value);
}

std::vector<std::string> DestripeColumnEntries(std::string_view firstLine) {
    // Only one marker character is taken off, so "##X" still begins with '#'.
    if (StartsWithMarker(firstLine)) firstLine.remove_prefix(1);
    std::vector<std::string> entries;
    int k = 0;
    for (std::string_view token : SplitColumnText(firstLine))
        entries.push_back(std::to_string(++k) + ":   " + std::string(token));
    return entries;
}

int FindLineColumnEntry(const std::vector<std::string>& entries) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string& e = entries[i];
        // The name begins four characters after the start of the separator: in "3:   Line" that is
        // found at 1, so the name starts at 5. The min keeps substr within the string. Parts of
        // words match too, such as "Baseline".
        const std::string name = e.substr(std::min(e.size(), e.find(":   ") + 4));
        for (const char* word : {"line", "LINE", "Line"})
            if (name.find(word) != std::string::npos) return static_cast<int>(i);
    }
    return -1;
}

bool ReadDestripeHeader(DestripeSetup& setup) {
    std::ifstream in(setup.inputFile, std::ios::binary);
    std::string first;
    if (!in || setup.inputFile.empty()) {
        ShowMessage(kDestripeCannotOpenInput, MsgIcon::Stop);
        return false;
    }
    ReadWholeLine(in, first);
    setup.hasHeader = IsDestripeHeaderLine(first);
    setup.columnEntries = DestripeColumnEntries(first);
    return true;
}

bool ScanDestripeFile(DestripeSetup& setup, IProgress& progress, DestripeProposal& proposal) {
    // Cleared first, so after every early return `made` is false and no values of an earlier scan
    // remain.
    proposal = DestripeProposal{};
    const bool lineColumnMode = !setup.splitByDistance;
    // Written as !(separation > 0) so that NaN is refused along with zero and negative values.
    if ((setup.splitByDistance && !(setup.separation > 0)) ||
        (lineColumnMode && setup.lineColumn < 0)) {
        ShowMessage("You did not specify line column or set line separation\nPlease correct.",
                    MsgIcon::Stop);
        return false;
    }
    std::error_code ec;
    (void)std::filesystem::file_size(setup.inputFile, ec);
    if (ec) {
        ShowMessage(
            "Can not open find data file length.\nPlease check file is available and try again",
            MsgIcon::Stop);
        return false;
    }
    DestripeRecordReader reader(setup);
    if (!reader.Open()) {
        ShowMessage(kDestripeCannotOpenInput, MsgIcon::Stop);
        return false;
    }

    CCleanLine line;
    line.Init();
    line.SetStopAtLineEnd(0);
    // In distance mode the separation is handed over and lineChanges stays 0. In line column mode
    // -1.0 is passed, and the lines are told apart by the running number given to AddPoint.
    line.SetSplitDistance(setup.splitByDistance ? setup.separation : -1.0);
    progress.SetTitle("Scanning data file...");
    progress.SetRange(0, 100);
    progress.SetPos(0);

    long points = 0, lineChanges = 0;
    int previousLabel = 0;
    for (auto result = reader.Next(); result != DestripeRecordReader::Result::End;
         result = reader.Next()) {
        // nothing left out: the scan stops at this line and names it (the run reads the file
        // again and tells every line it leaves out)
        if (result == DestripeRecordReader::Result::BadLineLabel) {
            char text[160];
            std::snprintf(text, sizeof text,
                          "Line column is not an integer number in data line %ld.\nPlease correct.",
                          reader.record().fileLine);
            ShowMessage(text, MsgIcon::Stop);
            return false;
        }
        const DestripeRecord& r = reader.record();
        // The first point has no predecessor; without the points > 0 test its label would be
        // compared with the initial 0 and could count as a change.
        if (lineColumnMode && points > 0 && r.lineValue != previousLabel) ++lineChanges;
        previousLabel = r.lineValue;
        line.AddPoint(r.x, r.y, r.field, static_cast<int>(lineChanges));
        ++points;
        progress.SetPos(reader.Percent());
        if (progress.CancelAsked()) return false;
    }

    // With 100 points, 90 label changes are refused and 89 pass. An input without points is
    // refused here as well (0 <= 0), so the calls below have at least one point to work on.
    if (0.9 * static_cast<double>(points) <= static_cast<double>(lineChanges)) {
        ShowMessage(
            "Number of lines is almost the same as number of points.\n Check your \"Line number\" "
            "field!",
            MsgIcon::Warning);
        return false;
    }
    // No later point ends the last line, so it is closed before the results are read.
    line.EndLine();
    line.GetScanResult(&proposal.lines, &proposal.azimuth, &proposal.cellSize, &proposal.xmin,
                       &proposal.ymin, &proposal.xmax, &proposal.ymax);
    proposal.made = true;
    // Set before the two count checks, so a refused count also replaces the previous one. Counts
    // from 2 to 1999 are accepted.
    setup.linesFound = proposal.lines;
    if (proposal.lines <= 1) {
        ShowMessage("No lines found. Please check the data and line separation.", MsgIcon::Stop);
        return false;
    }
    if (proposal.lines >= 2000) {
        ShowMessage("Too many lines (>2000) found. Check your \"Line number\" field!",
                    MsgIcon::Warning);
        return false;
    }
    return true;
}

}  // namespace tarvex
