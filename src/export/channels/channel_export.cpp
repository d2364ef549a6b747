#include "export/channels/channel_export.h"

#include <algorithm>
#include <filesystem>

#include "export/channels/channel_text.h"
#include "model/document/survey_doc.h"
#include "model/grid/grid.h"
#include "platform/atomic_file.h"
#include "platform/message_box.h"

namespace tarvex {
namespace {

bool IsProfileKind(int kind) { return kind == 2 || kind == 11 || kind == 12 || kind == 13; }

int CoordinateChannels(const SurveyDoc& doc) { return doc.m_bTwoCoordinateChannels ? 2 : 5; }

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

// Header and rows into a new file at path. Only a finished or cancelled export replaces
// the file; after an error an existing file stays as it was.
FileOutcome WriteOneFile(SurveyDoc& doc, int format, const std::string& path,
                         const std::vector<SurveyDoc*>& docs, const std::vector<std::string>& names,
                         IProgress& progress) {
    AtomicFile file{std::filesystem::path(path)};
    if (!file.Open()) {
        ShowMessage(file.errorText(), MsgIcon::Stop);
        return FileOutcome::Failed;
    }
    if (!WriteChannelHeader(doc, format, file.stream(), names)) {
        file.Abandon();
        return FileOutcome::HeaderFailed;
    }
    const int rows = WriteChannelRows(doc, format, file.stream(), docs, path, progress);
    if (rows == kRowsFailed) {
        file.Abandon();
        return FileOutcome::Failed;
    }
    if (!file.Commit()) {
        ShowMessage(file.errorText(), MsgIcon::Stop);
        return FileOutcome::Failed;
    }
    return rows == kRowsCancelled ? FileOutcome::Cancelled : FileOutcome::Written;
}

}  // namespace

int ExportChannelFiles(SurveyDoc& doc, int format, int separate, const std::string& path,
                       IProgress& progress) {
    if (!doc.m_pGrid) return 0;
    TChannelExportSettings& settings = doc.m_pGrid->m_channelExport;
    std::vector<SurveyDoc*> taking;
    for (SurveyDoc* d : settings.m_aTakingPart)
        if (d && d->m_bSelectedForExport) taking.push_back(d);

    if (separate) {
        bool allWritten = true;
        for (SurveyDoc* d : taking) {
            std::vector<std::string> names = CoordinateNames(doc);
            d->m_aProfileColumns.clear();
            AppendDocumentNames(*d, names, &d->m_aProfileColumns);
            AppendTrailingNames(doc, names);
            const FileOutcome outcome =
                WriteOneFile(doc, format, d->m_strExportFile, {d}, names, progress);
            if (outcome == FileOutcome::HeaderFailed || outcome == FileOutcome::Cancelled) return 0;
            // The message named the fault; the other documents still get their files.
            if (outcome == FileOutcome::Failed) allWritten = false;
        }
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
    return WriteOneFile(doc, format, path, taking, names, progress) == FileOutcome::Written ? 1 : 0;
}

}  // namespace tarvex
