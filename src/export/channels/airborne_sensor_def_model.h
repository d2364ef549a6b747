// What the multi-channel export dialog ("Export Setting") shows and checks, without the
// window: the field list for a column-import document, a time-merged set or a KVR
// database, and the checks of "Export Now" that write the choice into the documents.
#pragma once

#include <string>
#include <vector>

#include "export/channels/export_channels_command.h"
#include "platform/output_set.h"

namespace tarvex {

class SurveyDoc;

class AirborneSensorDefModel {
public:
    enum class Kind { Column, TimeMerged, Kvr };
    enum ItemKind {
        kPositionField,
        kSensorX,
        kSensorY,
        kOwnChannel,
        kDocChannel,
        kDiurnal,
        kTime,
        kDate,
        kKvrField
    };
    struct Item {
        std::string text;
        ItemKind kind;
        int index;  // field number, sensor record, channel or KVR field
        int doc;    // place of the data document in the survey list (-1 for none)
        bool selected;
    };

    // The document of the export; for a time-merged set the set's GPS document is used.
    explicit AirborneSensorDefModel(SurveyDoc& doc);

    // Builds the list. False after the set's refusal ("no reading files"): the dialog ends.
    bool Build();

    Kind kind() const { return m_kind; }
    SurveyDoc& document() const { return *m_doc; }
    const std::vector<Item>& items() const { return m_items; }
    void Select(std::size_t item, bool on) { m_items.at(item).selected = on; }
    // The warning under the list ("" when there is none).
    const std::string& warning() const { return m_warning; }
    bool flaggedOnlyEnabled() const;
    bool separateShown() const { return m_kind == Kind::TimeMerged; }
    // Whether the file name and Browse are usable with the separate-files option.
    bool pathEnabled(bool separate) const;

    // "Export Now": checks the selection (a message and false keeps the dialog open), writes
    // it into the documents and fills the choice. `confirmed`: the file name came from the
    // file chooser, so it is not asked about again.
    bool ExportNow(TChannelExportChoice& choice, bool confirmed);

    const std::vector<SurveyDoc*>& surveys() const { return m_surveys; }
    const std::vector<SurveyDoc*>& bases() const { return m_bases; }

    // The name to show for `name`: itself, unless it is the file of an open document of the
    // export; then the first free "<stem>-export<ext>" (numbered) beside it.
    std::string ProposedName(const std::string& name) const;

private:
    // Adds `file` to the run; false (told) when it is an open document's file or another
    // output of the run.
    static bool TakeOutput(OutputSet& run, const std::string& file);
    // Adds a name the export makes up to the run: `file`, or when that is taken (an open
    // document's file, another output) the first free "<stem>-2<ext>", "<stem>-3<ext>"...
    static std::string TakeFreeName(OutputSet& run, const std::string& file);
    void BuildColumn();
    bool BuildTimeMerged();
    void BuildKvr();
    bool ExportColumn(TChannelExportChoice& choice, bool confirmed);
    bool ExportTimeMerged(TChannelExportChoice& choice, bool confirmed);
    bool ExportKvr(TChannelExportChoice& choice, bool confirmed);
    bool Selected(ItemKind kind, int index, int doc = -1) const;

    SurveyDoc* m_doc;
    Kind m_kind = Kind::Column;
    std::vector<Item> m_items;
    std::vector<SurveyDoc*> m_surveys, m_bases;
    std::string m_warning;
};

// The KVR field labels of the export dialogs, in field order; the 17th is "LINE".
extern const char* const kKvrFieldLabels[17];

}  // namespace tarvex
