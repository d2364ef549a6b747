/*
 * Turns a survey document's fields into a list of selectable items, then turns the selection back
 * into export flags, settings and output names. Build fills m_items in one of three ways, by the
 * kind the constructor picked; ExportNow takes the same branch, so the indexes stored in the items
 * must mean the same on both sides. The export functions prepare the export rather than write its
 * data: they fill the choice and the documents' flags, check file names through an OutputSet, and
 * return false when the export should not go ahead.
 */
#include "export/channels/airborne_sensor_def_model.h"

#include <algorithm>
#include <map>

#include "export/channels/channel_text.h"
#include "export/channels/collect_open_documents.h"
#include "export/export_file_name.h"
#include "export/survey_export_prefix.h"
#include "model/document/survey_doc.h"
#include "model/grid/grid.h"
#include "platform/message_box.h"
#include "platform/open_document_files.h"
#include "platform/output_file_check.h"
#include "platform/zero_without_minus.h"
#include "settings/positioning_settings.h"

namespace tarvex {

// The position in this table is the item index and the channel flag index: ExportKvr takes 1, 2
// and 3 as X, Y and time, so the order must not change.
const char* const kKvrFieldLabels[17] = {"FIDUCIAL",
                                         "X LOCATION",
                                         "Y LOCATION",
                                         "TIME",
                                         "X LOCATION MID POINT",
                                         "Y LOCATION MID POINT",
                                         "HEADING",
                                         "SPEED",
                                         "SLAVE MAG",
                                         "MASTER MAG",
                                         "SLAVE MAG HDG COR",
                                         "RECONSTRUCTED",
                                         "VARIATION",
                                         "INTEGRAL",
                                         "DERIVATIVE",
                                         "SPARE",
                                         "LINE"};

namespace {

constexpr const char* kXYRequired = "Must select both X and Y for Geosoft or Surfer format";

bool IsProfileKind(int kind) { return kind == 2 || kind == 11 || kind == 12 || kind == 13; }

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

AirborneSensorDefModel::AirborneSensorDefModel(SurveyDoc& doc) : m_doc(&doc) {
    if (doc.m_bXyzData)
        m_kind = Kind::Column;
    else if (doc.m_bKvrDatabase)
        m_kind = Kind::Kvr;
    else
        m_kind = Kind::TimeMerged;
}

bool AirborneSensorDefModel::flaggedOnlyEnabled() const { return !m_doc->m_aFlagReadings.empty(); }

bool AirborneSensorDefModel::pathEnabled(bool separate) const {
    if (m_doc->m_nSerialExportMode || !m_doc->m_strSerialTempFile.empty()) return true;
    return m_kind == Kind::Kvr || !separate;
}

bool AirborneSensorDefModel::Build() {
    m_items.clear();
    switch (m_kind) {
        case Kind::Column:
            BuildColumn();
            return true;
        case Kind::Kvr:
            BuildKvr();
            return true;
        case Kind::TimeMerged:
            return BuildTimeMerged();
    }
    return true;
}

// Position indexes 0 to 4 are the ones ExportColumn asks Selected for. Height is listed only for
// geographic data; where it is missing, Selected finds no item and the export goes without it.
void AirborneSensorDefModel::BuildColumn() {
    SurveyDoc& d = *m_doc;
    const TChannelExportSettings& s = d.m_pGrid->m_channelExport;
    m_items.push_back({"X", kPositionField, 0, -1, s.m_bExportX != 0});
    m_items.push_back({"Y", kPositionField, 1, -1, s.m_bExportY != 0});
    if (d.m_bGeographic)
        m_items.push_back({"GPS_Height", kPositionField, 2, -1, s.m_bExportHeight != 0});
    m_items.push_back({"Line", kPositionField, 3, -1, s.m_bExportLine != 0});
    m_items.push_back({"Station", kPositionField, 4, -1, s.m_bExportStation != 0});
    // Stops one short of m_nChannelCount, as the matching loop in ExportColumn does; with 6
    // channels, 0 to 4 are listed. The two bounds must change together.
    for (int c = 0; c < d.m_nChannelCount - 1; ++c)
        m_items.push_back({d.m_aChannelNames[c], kOwnChannel, c, -1, IsChannelExported(d, c) != 0});
    m_items.push_back({"TIME", kTime, 0, -1, s.m_bExportTime != 0});
    m_items.push_back({"DATE", kDate, 0, -1, s.m_bExportDate != 0});
}

void AirborneSensorDefModel::BuildKvr() {
    m_surveys = {m_doc};
    for (int k = 0; k < 17; ++k) m_items.push_back({kKvrFieldLabels[k], kKvrField, k, -1, true});
}

// Lists the document's own channels, then time and date, then each collected survey's channels,
// followed by its diurnal ones if it has them. A lack of base stations is a warning, not a
// failure: the list is built without diurnal items.
bool AirborneSensorDefModel::BuildTimeMerged() {
    if (!CollectSetForExport(m_doc, m_surveys, m_bases)) return false;
    if (m_bases.empty())
        m_warning =
            "NO VALID BASE STATION FILES ARE CURRENTLY OPEN !!!\nIf you did setup a base station "
            "while doing a survey,\nPlease, first open the base station file(s) from the menu";
    SurveyDoc& g = *m_doc;
    const bool records = !g.m_aAdditionalShifts.empty();
    for (int c = 0; c < g.m_nChannelCount; ++c) {
        // With sensor shifts present, channels 0 and 1 give way to one X and Y pair per shift.
        // Channel 0 lists the pairs and channel 1 is skipped, so 3 shifts give 6 items.
        if (records && c < 2) {
            if (c == 1) continue;
            for (std::size_t r = 0; r < g.m_aAdditionalShifts.size(); ++r) {
                const TAdditionalShift& s = g.m_aAdditionalShifts[r];
                std::string tail;
                // The label shows m_dRight with its sign turned: back 1.5 and right 0.5 read
                // "dx=1.50 dy=-0.50". Negating a zero gives minus zero, which would print as
                // "-0.00" without ZeroWithoutMinus.
                Appendf(tail, " dx=%.2f dy=%.2f", ZeroWithoutMinus(s.m_dBack, 2),
                        ZeroWithoutMinus(-s.m_dRight, 2));
                if (s.m_nDragMode == 1) Appendf(tail, " drag dist=%.2f", s.m_dDragDistance);
                if (s.m_nDragMode == 2) tail += " drag by line";
                const bool on = s.m_bSelected != 0;
                m_items.push_back(
                    {std::string(s.m_szName) + "_X" + tail, kSensorX, static_cast<int>(r), -1, on});
                m_items.push_back(
                    {std::string(s.m_szName) + "_Y" + tail, kSensorY, static_cast<int>(r), -1, on});
            }
            continue;
        }
        if (std::string(g.m_aChannelNames[c]) == "LAYBACK" &&
            !AppPositioningSettings().g_bUseDrag) {
            // The flag is cleared along with leaving out the item, so a choice made while drag was
            // in use does not stay on a channel the user can no longer see.
            ChannelExportFlag(g, c) = 0;
            continue;
        }
        m_items.push_back({g.m_aChannelNames[c], kOwnChannel, c, -1, IsChannelExported(g, c) != 0});
    }
    const TChannelExportSettings& s = g.m_pGrid->m_channelExport;
    g.m_nTimeItem = static_cast<int>(m_items.size());
    m_items.push_back({"TIME", kTime, 0, -1, s.m_bExportTime != 0});
    m_items.push_back({"DATE", kDate, 0, -1, s.m_bExportDate != 0});
    for (std::size_t i = 0; i < m_surveys.size(); ++i) {
        SurveyDoc& d = *m_surveys[i];
        const int n = d.m_nChannelCount;
        d.m_nFirstExportItem = static_cast<int>(m_items.size());
        for (int c = 0; c < n; ++c)
            m_items.push_back({d.m_aChannelNames[c], kDocChannel, c, static_cast<int>(i),
                               IsChannelExported(d, c) != 0});
        if (!d.m_bDiurnalChannels) continue;
        // A diurnal channel keeps its name and flag n places after the channel it belongs to: with
        // n = 4, channel 1 uses slot 5. The item stores c alone, and ExportTimeMerged adds the
        // count again. Without base stations the flags are cleared, since no item is listed.
        for (int c = 0; c < n && n + c <= kMaxChannels; ++c) {
            if (m_bases.empty())
                ChannelExportFlag(d, n + c) = 0;
            else
                m_items.push_back({d.m_aChannelNames[n + c], kDiurnal, c, static_cast<int>(i),
                                   IsChannelExported(d, n + c) != 0});
        }
    }
    return true;
}

bool AirborneSensorDefModel::Selected(ItemKind kind, int index, int doc) const {
    return std::any_of(m_items.begin(), m_items.end(), [&](const Item& it) {
        return it.selected && it.kind == kind && it.index == index && it.doc == doc;
    });
}

std::string AirborneSensorDefModel::ProposedName(const std::string& name) const {
    return ProposedOutputName(name);
}

// Clash returns the message to show, or an empty string when the name is free. The name is
// recorded here so that later names of the same run are tested against it.
bool AirborneSensorDefModel::TakeOutput(OutputSet& run, const std::string& file) {
    if (const std::string clash = run.Clash(file); !clash.empty()) {
        ShowMessage(clash, MsgIcon::Warning);
        return false;
    }
    run.AddOutput(file);
    return true;
}

// For names made up by the program: a clash is settled by a number rather than a message. Each try
// starts from the original name with 2, 3 and so on, and the one kept is recorded for the rest of
// the run.
std::string AirborneSensorDefModel::TakeFreeName(OutputSet& run, const std::string& file) {
    std::string name = file;
    for (int n = 2; !run.Clash(name).empty(); ++n) name = NumberedSibling(file, "", n).string();
    run.AddOutput(name);
    return name;
}

bool AirborneSensorDefModel::ExportNow(TChannelExportChoice& choice, bool confirmed) {
    if (std::none_of(m_items.begin(), m_items.end(), [](const Item& it) { return it.selected; })) {
        ShowMessage("SELECT AT LEAST ONE FIELD TO EXPORT");
        return false;
    }
    switch (m_kind) {
        case Kind::Column:
            return ExportColumn(choice, confirmed);
        case Kind::Kvr:
            return ExportKvr(choice, confirmed);
        case Kind::TimeMerged:
            return ExportTimeMerged(choice, confirmed);
    }
    return false;
}

bool AirborneSensorDefModel::ExportColumn(TChannelExportChoice& choice, bool confirmed) {
    SurveyDoc& d = *m_doc;
    choice.exportX = Selected(kPositionField, 0);
    choice.exportY = Selected(kPositionField, 1);
    choice.exportHeight = Selected(kPositionField, 2);
    choice.exportLine = Selected(kPositionField, 3);
    choice.exportStation = Selected(kPositionField, 4);
    for (int c = 0; c < d.m_nChannelCount - 1; ++c)
        ChannelExportFlag(d, c) = Selected(kOwnChannel, c);
    choice.exportTime = Selected(kTime, 0);
    choice.exportDate = Selected(kDate, 0);
    if (choice.format != kFormatText && !(choice.exportX && choice.exportY)) {
        ShowMessage(kXYRequired);
        return false;
    }
    OutputSet run;
    return TakeOutput(run, choice.fileName) &&
           ConfirmOutputFile(choice.fileName, confirmed, OutputReasons::MultiChannel);
}

bool AirborneSensorDefModel::ExportKvr(TChannelExportChoice& choice, bool confirmed) {
    SurveyDoc& d = *m_doc;
    for (int k = 0; k < 16; ++k) ChannelExportFlag(d, k) = 0;
    for (int k = 0; k < 16; ++k)
        if (Selected(kKvrField, k)) {
            d.m_bSelectedForExport = 1;
            ChannelExportFlag(d, k) = 1;
        }
    // X, Y and time move out of the channel flags into the choice: exchange reads each flag and
    // zeroes it, so they are not marked a second time as ordinary channels. This must follow the
    // loop that sets the flags.
    choice.exportX = std::exchange(ChannelExportFlag(d, 1), 0);
    choice.exportY = std::exchange(ChannelExportFlag(d, 2), 0);
    choice.exportTime = std::exchange(ChannelExportFlag(d, 3), 0);
    choice.exportDate = 0;
    choice.surveys = {&d};
    if (choice.format != kFormatText && !(choice.exportX && choice.exportY)) {
        ShowMessage(kXYRequired);
        return false;
    }
    OutputSet run;
    return TakeOutput(run, choice.fileName) &&
           ConfirmOutputFile(choice.fileName, confirmed, OutputReasons::MultiChannel);
}

bool AirborneSensorDefModel::ExportTimeMerged(TChannelExportChoice& choice, bool confirmed) {
    SurveyDoc& g = *m_doc;
    // Cleared first because the loop over the items further down only sets flags to 1; without
    // this a channel chosen in an earlier export would still be marked.
    for (SurveyDoc* d : m_surveys) {
        d->m_bSelectedForExport = 0;
        std::fill(d->m_aChannelExport.begin(), d->m_aChannelExport.end(), 0);
    }
    bool anySensor = false;
    for (std::size_t r = 0; r < g.m_aAdditionalShifts.size(); ++r) {
        TAdditionalShift& s = g.m_aAdditionalShifts[r];
        const bool x = Selected(kSensorX, static_cast<int>(r)),
                   y = Selected(kSensorY, static_cast<int>(r));
        if (x != y) {
            std::string text;
            Appendf(text, "Must select or deselect both %s_X %s_Y  for Geosoft or Surfer format",
                    s.m_szName, s.m_szName);
            ShowMessage(text);
            return false;
        }
        // Written back to the shift, where BuildTimeMerged reads it as the initial selection next
        // time.
        s.m_bSelected = x ? 1 : 0;
        anySensor = anySensor || x;
    }
    const bool records = !g.m_aAdditionalShifts.empty();
    if (records && !anySensor) {
        ShowMessage("Must at least one pair of X and Y for Geosoft or Surfer format");
        return false;
    }
    // With shifts, channels 0 and 1 have no items of their own, so their flags follow whether a
    // sensor pair was chosen; Selected would find nothing for them.
    for (int c = 0; c < g.m_nChannelCount; ++c)
        ChannelExportFlag(g, c) = records && c < 2 ? anySensor : Selected(kOwnChannel, c);
    if (choice.format != kFormatText && !(IsChannelExported(g, 0) && IsChannelExported(g, 1))) {
        ShowMessage(kXYRequired);
        return false;
    }
    if (g.m_bExportProfile && (choice.format != kFormatSurfer || choice.coordinatePairs)) {
        ShowMessage("Must select Surfer format for exporting Plinto profile");
        return false;
    }
    choice.exportTime = Selected(kTime, 0);
    choice.exportDate = Selected(kDate, 0);
    for (const Item& it : m_items) {
        if (!it.selected || (it.kind != kDocChannel && it.kind != kDiurnal)) continue;
        SurveyDoc& d = *m_surveys[static_cast<std::size_t>(it.doc)];
        d.m_bSelectedForExport = 1;
        ChannelExportFlag(d, it.kind == kDiurnal ? d.m_nChannelCount + it.index : it.index) = 1;
    }
    choice.surveys = m_surveys;
    choice.bases = m_bases;
    // Every name of the run is checked against the open documents and the names chosen
    // before it: two documents onto one name would leave only the second one's file.
    OutputSet run;

    if (choice.separate) {
        // Each file belongs to one survey, so at least one survey needs a field of its own; the
        // main document's channels, time and date do not count.
        const bool anyDocument =
            std::any_of(m_surveys.begin(), m_surveys.end(),
                        [](const SurveyDoc* d) { return d->m_bSelectedForExport; });
        if (!anyDocument) {
            ShowMessage("Select at least one field other than X/Y/Qual_ind/DOP/Time/Date");
            return false;
        }
        const std::string folder = FolderOf(choice.fileName);
        std::map<int, int> running;  // per source kind
        for (SurveyDoc* d : m_surveys) {
            if (!d->m_bSelectedForExport) continue;
            // Counted from 0 for each file kind, and also for documents whose name comes from
            // their path: if the first of a kind has a prefix and the second has none, the second
            // becomes "Export.S.1." for source name S.
            const int number = running[d->m_nFileKind]++;
            int found = 0;
            std::string name = MakeSurveyExportPrefix(d->GetPathName(), found);
            if (!found) {
                name.clear();
                Appendf(name, number == 0 ? "Export.%s.%d" : "Export.%s.%d.", d->m_szSourceName2,
                        number);
            }
            const std::string named = MakeExportFileName(choice.format, folder + name);
            const std::string file = TakeFreeName(run, named);
            // The confirmed argument speaks for choice.fileName, not for a name made up here, so
            // false is passed. A refusal ends the whole run, but surveys already handled keep
            // their m_strExportFile.
            if (!ConfirmOutputFile(file, false, OutputReasons::MultiChannel)) return false;
            d->m_strExportFile = file;
            if (g.m_bExportProfile && IsProfileKind(d->m_nFileKind)) {
                d->m_bExportProfile = 1;
                std::string list;
                // The number in list names runs one behind: with source name S, three documents of
                // a kind get "Profile.S.lst", "Profile.S.0.lst" and "Profile.S.1.lst", unless a
                // clash adds a number.
                if (number == 0)
                    Appendf(list, "Profile.%s.lst", d->m_szSourceName2);
                else
                    Appendf(list, "Profile.%s.%d.lst", d->m_szSourceName2, number - 1);
                d->m_strProfileListFile = TakeFreeName(run, folder + list);
            }
        }
        return true;
    }
    if (!TakeOutput(run, choice.fileName) ||
        !ConfirmOutputFile(choice.fileName, confirmed, OutputReasons::MultiChannel))
        return false;
    if (g.m_bExportProfile && !m_surveys.empty()) {
        std::string list = choice.fileName;
        // A dot counts as the start of an extension only after the last slash: "out/a.txt" gives
        // "out/a.lst", while "v1.2/a" keeps its folder and gives "v1.2/a.lst".
        const std::size_t dot = list.find_last_of('.'), slash = list.find_last_of('/');
        if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
            list.erase(dot);
        list += ".lst";
        // An export itself named "<name>.lst" would be replaced by its own list.
        if (!TakeOutput(run, list) || !ConfirmOutputFile(list, false, OutputReasons::MultiChannel))
            return false;
        m_surveys[0]->m_strProfileListFile = list;
    }
    return true;
}

}  // namespace tarvex
