#include "export/channels/channel_export.h"

#include <algorithm>
#include <filesystem>

#include "export/channels/channel_text.h"
#include "export/diurnal/base_stations.h"
#include "model/document/survey_doc.h"
#include "model/grid/grid.h"
#include "platform/message_box.h"
#include "platform/output_set.h"
#include "platform/refused_lines.h"

namespace tarvex {
namespace {

bool IsProfileKind(int kind) { return kind == 2 || kind == 11 || kind == 12 || kind == 13; }

std::vector<std::string> CoordinateNames(const SurveyDoc& doc) {
    std::vector<std::string> names;
    for (int c = 0; c < CoordinateChannels(doc) && c < doc.m_nChannelCount; ++c)
        if (IsChannelExported(doc, c)) names.emplace_back(doc.m_aChannelLabels[c]);
    return names;
}

// The exporting document's other chosen channels, then TIME and DATE.
void AppendTrailingNames(const SurveyDoc& doc, std::vector<std::string>& names) {
    for (int c = CoordinateChannels(doc); c < doc.m_nChannelCount; ++c)
        if (IsChannelExported(doc, c)) names.emplace_back(doc.m_aChannelLabels[c]);
    const TChannelExportSettings& s = doc.m_pGrid->m_channelExport;
    if (s.m_bExportTime) names.emplace_back("TIME");
    if (s.m_bExportDate) names.emplace_back("DATE");
}

// The document's chosen channel and diurnal labels; the column numbers of its Plinto
// profile channels are noted in profileColumns.
void AppendDocumentNames(const SurveyDoc& doc, std::vector<std::string>& names,
                         std::vector<int>* profileColumns) {
    const int n = doc.m_nChannelCount;
    for (int c = 0; c < n; ++c) {
        if (!IsChannelExported(doc, c)) continue;
        names.emplace_back(doc.m_aChannelLabels[c]);
        if (profileColumns && IsProfileKind(doc.m_nFileKind) &&
            std::find(doc.m_aProfileChannels.begin(), doc.m_aProfileChannels.end(), c) !=
                doc.m_aProfileChannels.end())
            profileColumns->push_back(static_cast<int>(names.size()));
    }
    if (doc.m_bDiurnalChannels)
        for (int c = 0; c < n && n + c <= kMaxChannels; ++c)
            if (IsChannelExported(doc, n + c)) names.emplace_back(doc.m_aChannelLabels[n + c]);
}

enum class FileOutcome { Written, Failed, HeaderFailed, Cancelled };

// One file of the run and its profile list (when the documents ask for one).
struct ExportFile {
    std::size_t data = 0;
    std::size_t list = 0;
    bool hasList = false;
};

ExportFile AddExportFile(OutputSet& run, const std::string& path,
                         const std::vector<SurveyDoc*>& docs, int format) {
    ExportFile file;
    file.data = run.AddOutput(path);
    const std::string list = ProfileListOf(docs, format);
    if (!list.empty()) {
        file.list = run.AddOutput(list);
        file.hasList = true;
    }
    return file;
}

// Header and rows into the run's output for one file. A row counts the file and its list
// as written; what becomes of them is the run's decision. What the file lacks is told once
// the run is done: readings with no diurnal value added to `notice`, a line for each file,
// the records the walk passed over noted in `leftOut` (see TellRecordsLeftOut).
FileOutcome WriteOneFile(SurveyDoc& doc, int format, OutputSet& run, const ExportFile& file,
                         const std::vector<SurveyDoc*>& docs, const std::vector<std::string>& names,
                         IProgress& progress, std::string& notice, RefusedLines& leftOut) {
    const std::string path = run.target(file.data).string();
    if (!WriteChannelHeader(doc, format, run.stream(file.data), names))
        return FileOutcome::HeaderFailed;
    long rows = 0, outsideBase = 0;
    const int result =
        WriteChannelRows(doc, format, run.stream(file.data), docs, path, progress, leftOut,
                         file.hasList ? run.stream(file.list) : nullptr, &rows, &outsideBase);
    if (result == kRowsFailed) return FileOutcome::Failed;
    if (const std::string told = NoDiurnalValueNotice(outsideBase, path); !told.empty())
        notice += (notice.empty() ? "" : "\n") + told;
    if (rows > 0) {
        run.CountRecord(file.data, static_cast<std::size_t>(rows));
        if (file.hasList) run.CountRecord(file.list);
    }
    return result == kRowsCancelled ? FileOutcome::Cancelled : FileOutcome::Written;
}

// A KVR database written as one is its own Save, from the records it holds: the one output
// that may be an open document's file, its own.
void MarkOwnSave(OutputSet& run, const SurveyDoc& doc, int format) {
    if (doc.m_bKvrDatabase && format == kFormatKvr) run.SavesDocument(&doc);
}

// How the run ends: a finished run commits its files; a cancel keeps the rows written beside
// the files the user had; a failure leaves them all as they were.
int EndRun(OutputSet& run, bool cancelled, bool failed, const std::string& notice = {}) {
    RunOutcome outcome;
    if (cancelled)
        outcome = run.Stop(RunEnd::Cancelled, Partial::Keep, "The export was cancelled.");
    else if (failed)
        outcome = run.Stop(RunEnd::Failed, Partial::Drop);
    else
        outcome = run.Finish();
    if (outcome == RunOutcome::Done) {
        if (!notice.empty()) ShowMessage(notice, MsgIcon::Warning);
        return 1;
    }
    // A failure was told where it happened; the rest is told here.
    if (!failed || cancelled) ShowMessage(run.errorText(), MsgIcon::Warning);
    return 0;
}

bool IsSameFile(const std::string& a, const std::string& b) {
    std::error_code ec;
    return !a.empty() && !b.empty() && std::filesystem::equivalent(a, b, ec);
}

// What a KVR database saved as one no longer holds, told once the file is in place: 1 when
// the file holds every record the survey holds (those refused at open aside), else 0.
int TellRecordsNotSaved(SurveyDoc& doc, const std::string& path, const RefusedLines& leftOut) {
    std::string told;
    if (leftOut.Count() > 0)
        told = leftOut.Report(path, "was not saved: it is out of time order",
                              "were not saved: they are out of time order", "record") +
               "\nThe survey still holds them.";
    RefusedLines& refused = doc.m_kvrRefusedAtOpen;
    if (refused.Count() > 0 && IsSameFile(path, doc.GetPathName())) {
        if (!told.empty()) told += "\n";
        told +=
            refused.Report(path, "refused when the database was opened is no longer in it",
                           "refused when the database was opened are no longer in it", "record");
        // The file now holds what the survey holds: the next Save has nothing more to lose.
        refused.Clear();
    }
    if (told.empty()) return 1;
    ShowMessage("The KVR database " + path + " was saved without some of its records.\n" + told,
                MsgIcon::Warning);
    return leftOut.Count() > 0 ? 0 : 1;
}

// What a file written in full lacks of the exporting document's records, told: 1, or 0 for
// a KVR database saved as one that no longer holds every record of the survey.
int TellRecordsLeftOut(SurveyDoc& doc, int format, const std::string& path,
                       const RefusedLines& leftOut) {
    if (doc.m_bKvrDatabase && format == kFormatKvr) return TellRecordsNotSaved(doc, path, leftOut);
    if (leftOut.Count() > 0) {
        const std::string source = doc.GetPathName().empty() ? path : doc.GetPathName();
        ShowMessage(leftOut.Report(
                        source, "was not exported to " + path + ": it is out of time order",
                        "were not exported to " + path + ": they are out of time order", "record"),
                    MsgIcon::Warning);
    }
    return 1;
}

}  // namespace

int ExportChannelFiles(SurveyDoc& doc, int format, int separate, const std::string& path,
                       IProgress& progress) {
    if (!doc.m_pGrid) return 0;
    TChannelExportSettings& settings = doc.m_pGrid->m_channelExport;
    std::vector<SurveyDoc*> taking;
    for (SurveyDoc* d : settings.m_aTakingPart)
        if (d && d->m_bSelectedForExport) taking.push_back(d);
    OutputSet run;
    MarkOwnSave(run, doc, format);

    if (separate) {
        std::vector<std::vector<std::string>> names(taking.size());
        std::vector<ExportFile> files;
        for (std::size_t k = 0; k < taking.size(); ++k) {
            SurveyDoc* d = taking[k];
            names[k] = CoordinateNames(doc);
            d->m_aProfileColumns.clear();
            AppendDocumentNames(*d, names[k], &d->m_aProfileColumns);
            AppendTrailingNames(doc, names[k]);
            files.push_back(AddExportFile(run, d->m_strExportFile, {d}, format));
        }
        // Two documents onto one name would lose the first one's file.
        if (!run.Open()) {
            ShowMessage(run.errorText(), MsgIcon::Stop);
            return 0;
        }
        bool allWritten = true;
        std::string notice;
        std::vector<RefusedLines> leftOut(taking.size());
        std::vector<std::size_t> written;
        for (std::size_t k = 0; k < taking.size(); ++k) {
            const FileOutcome outcome = WriteOneFile(doc, format, run, files[k], {taking[k]},
                                                     names[k], progress, notice, leftOut[k]);
            if (outcome == FileOutcome::Cancelled) return EndRun(run, true, false);
            if (outcome == FileOutcome::HeaderFailed) return EndRun(run, false, true);
            // The message named the fault; the other documents still get their files.
            if (outcome == FileOutcome::Failed) {
                run.Drop(files[k].data);
                if (files[k].hasList) run.Drop(files[k].list);
                allWritten = false;
            } else {
                written.push_back(k);
            }
        }
        if (EndRun(run, false, false, notice) != 1) return 0;
        for (std::size_t k : written)
            if (TellRecordsLeftOut(doc, format, taking[k]->m_strExportFile, leftOut[k]) != 1)
                allWritten = false;
        return allWritten ? 1 : 0;
    }

    std::vector<std::string> names;
    if (!taking.empty()) taking[0]->m_aProfileColumns.clear();
    if (doc.m_bKvrDatabase) {
        names = settings.m_aNames;
        if (taking.empty()) taking.push_back(&doc);
    } else {
        names = CoordinateNames(doc);
        for (SurveyDoc* d : taking)
            AppendDocumentNames(*d, names,
                                doc.m_bExportProfile ? &taking[0]->m_aProfileColumns : nullptr);
        if (!taking.empty() && format != kFormatKvr) {
            taking[0]->m_bExportProfile = doc.m_bExportProfile;
            if (taking[0]->m_strProfileListFile.empty())
                taking[0]->m_strProfileListFile = doc.m_strProfileListFile;
        }
        AppendTrailingNames(doc, names);
    }
    const ExportFile file = AddExportFile(run, path, taking, format);
    // The list named after an export that is itself a ".lst" file would replace it.
    if (!run.Open()) {
        ShowMessage(run.errorText(), MsgIcon::Stop);
        return 0;
    }
    RefusedLines leftOut;
    std::string notice;
    const FileOutcome outcome =
        WriteOneFile(doc, format, run, file, taking, names, progress, notice, leftOut);
    const int done =
        EndRun(run, outcome == FileOutcome::Cancelled,
               outcome == FileOutcome::Failed || outcome == FileOutcome::HeaderFailed, notice);
    return done ? TellRecordsLeftOut(doc, format, path, leftOut) : done;
}

}  // namespace tarvex
