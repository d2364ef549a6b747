/*
 * Turns the answered export dialog into stored settings and column names, then runs one of two
 * writers. The format helpers build the dialog's list and find a line in it. ExportChannels copies
 * the choice into the document, its grid and the program-wide defaults before anything is written,
 * because the writers are given the document rather than the choice. It then takes the branch for
 * column imports, KVR databases or merged sets, and each branch adds its names in its own column
 * order before starting the writer.
 */
#include "export/channels/export_channels_command.h"

#include <algorithm>

#include "export/channels/channel_export.h"
#include "export/channels/channel_text.h"
#include "export/channels/position_export.h"
#include "model/document/survey_doc.h"
#include "model/grid/grid.h"
#include "settings/export_defaults.h"

namespace tarvex {
namespace {

// Called last in each branch, since the time and date columns follow the channel values in a row.
void AddTimeAndDate(TChannelExportSettings& s) {
    if (s.m_bExportTime) s.AddName("TIME");
    if (s.m_bExportDate) s.AddName("DATE");
}

}  // namespace

bool UsesChannelExport(const SurveyDoc& doc) {
    return doc.m_bNoSavePrompt || doc.m_bXyzData || doc.m_bKvrDatabase;
}

std::vector<ChannelFormatChoice> ChannelFormatChoices() {
    std::vector<ChannelFormatChoice> choices;
    for (const ExportFormatInfo* format : ExportFormats().OfferedBy(kOfferedByChannelExport))
        choices.push_back({format->stored, false, format->choiceText});
    choices.push_back({kFormatSurfer, true, "Surfer 3 column"});
    return choices;
}

std::size_t ChannelChoiceOf(const std::vector<ChannelFormatChoice>& choices, int format,
                            bool coordinatePairs) {
    // For coordinate pairs the format number is ignored. Otherwise the pairs line is skipped, as
    // it also carries kFormatSurfer and would match a stored Surfer number.
    for (std::size_t k = 0; k < choices.size(); ++k)
        if (coordinatePairs ? choices[k].coordinatePairs
                            : !choices[k].coordinatePairs && choices[k].format == format)
            return k;
    return 0;
}

ChannelFormatChoice ShownChannelFormat(const SurveyDoc& doc) {
    const std::vector<ChannelFormatChoice> choices = ChannelFormatChoices();
    const int stored = doc.m_pGrid ? doc.m_pGrid->m_export.m_nFileFormat : 0;
    // The index is valid even when nothing matches: the list holds at least the pairs line, and
    // the search then answers 0.
    return choices[ChannelChoiceOf(choices, stored, doc.m_bCoordinatePairs != 0)];
}

int ExportChannels(SurveyDoc& doc, const TChannelExportChoice& choice, IProgress& progress) {
    if (!doc.m_pGrid) return 0;
    TGrid& grid = *doc.m_pGrid;
    TChannelExportSettings& s = grid.m_channelExport;
    doc.m_bFlaggedOnly = choice.flaggedOnly;
    // Coordinate pairs are Surfer's rows, rewritten.
    const int format = choice.coordinatePairs ? kFormatSurfer : choice.format;
    doc.m_bCoordinatePairs = choice.coordinatePairs ? 1 : 0;
    grid.m_export.m_nFileFormat = format;
    AppExportDefaults().g_iExportFileFormat = format;
    doc.m_nSerialExportMode = choice.serialMode;
    s.m_bSeparateFiles = choice.separate;
    s.m_bExportTime = choice.exportTime;
    s.m_bExportDate = choice.exportDate;
    s.m_nProfileValue = choice.profileValue;
    s.m_nProfileReadEvery = choice.profileReadEvery;
    // The names are rebuilt for each export, so columns of an earlier choice do not linger in the
    // grid.
    s.m_aNames.clear();
    s.m_aBaseDocs = choice.bases;

    // Tested before the KVR flag, so a document with both flags set is exported by position. The
    // names must keep the column order of PositionRowWriter::WriteRows, which prints its values
    // without looking at them.
    if (doc.m_bXyzData) {
        s.m_bExportX = choice.exportX;
        s.m_bExportY = choice.exportY;
        s.m_bExportHeight = choice.exportHeight;
        s.m_bExportLine = choice.exportLine;
        s.m_bExportStation = choice.exportStation;
        if (s.m_bExportX) s.AddName("X");
        if (s.m_bExportY) s.AddName("Y");
        if (s.m_bExportHeight) s.AddName("HEIGHT");
        if (s.m_bExportLine) s.AddName("Line");
        if (s.m_bExportStation) s.AddName("Station");
        // The last channel holds the station number, which has its own switch and name above. With
        // 4 channels, 0 to 2 are named here and channel 3 is the station.
        for (int c = 0; c < doc.m_nChannelCount - 1; ++c)
            if (IsChannelExported(doc, c)) s.AddName(doc.m_aChannelLabels[c]);
        AddTimeAndDate(s);
        return ExportPositions(doc, format, choice.fileName, progress);
    }
    if (doc.m_bKvrDatabase) {
        s.m_bExportX = choice.exportX;
        s.m_bExportY = choice.exportY;
        if (s.m_bExportX) s.AddName("X");
        if (s.m_bExportY) s.AddName("Y");
        for (int c = 0; c < doc.m_nChannelCount; ++c)
            if (IsChannelExported(doc, c)) s.AddName(doc.m_aChannelLabels[c]);
        AddTimeAndDate(s);
        // A single document takes part: the first of the choice, or doc itself when the list is
        // empty. Separate files are not asked for in the call below.
        s.m_aTakingPart = {choice.surveys.empty() ? &doc : choice.surveys[0]};
        return ExportChannelFiles(doc, format, 0, choice.fileName, progress);
    }
    const int coordinates = CoordinateChannels(doc);
    // The coordinate channels lead and doc's other channels come after those of the surveys. With
    // 3 coordinate channels out of 8, channels 0 to 2 are named here and 3 to 7 by the last loop.
    for (int c = 0; c < std::min(coordinates, 4) && c < doc.m_nChannelCount; ++c)
        if (IsChannelExported(doc, c)) s.AddName(doc.m_aChannelLabels[c]);
    s.m_aTakingPart = choice.surveys;
    for (SurveyDoc* d : choice.surveys) {
        if (!d->m_bSelectedForExport) continue;
        const int n = d->m_nChannelCount;
        for (int c = 0; c < n; ++c)
            if (IsChannelExported(*d, c)) s.AddName(d->m_aChannelLabels[c]);
        // Diurnal channels lie behind the n measured ones: with n = 3, channel 0 has its diurnal
        // at index 3. The switch of either document is enough to name them.
        if (doc.m_bDiurnalChannels || d->m_bDiurnalChannels)
            for (int c = 0; c < n && n + c <= kMaxChannels; ++c)
                if (IsChannelExported(*d, n + c)) s.AddName(d->m_aChannelLabels[n + c]);
    }
    for (int c = coordinates; c < doc.m_nChannelCount; ++c)
        if (IsChannelExported(doc, c)) s.AddName(doc.m_aChannelLabels[c]);
    AddTimeAndDate(s);
    return ExportChannelFiles(doc, format, choice.separate, choice.fileName, progress);
}

}  // namespace tarvex
