/*
 * Lists the sources an export can draw on, gives the 16 KVR fields a first mapping and hands the
 * final choice to the documents. Build must succeed first, because Map, LineTexts and ExportNow
 * work on the lists it makes. The map holds indices into m_sources, and a source names a document
 * and a channel in it. The export flags and field maps that ExportNow sets live in the documents
 * themselves.
 */
#include "kvr/export_kvr_model.h"

#include <algorithm>
#include <cstring>

#include "export/channels/airborne_sensor_def_model.h"
#include "export/channels/channel_text.h"
#include "export/channels/collect_open_documents.h"
#include "model/document/survey_doc.h"
#include "model/grid/channel_export_settings.h"
#include "model/grid/grid.h"
#include "model/grid/line_array.h"
#include "platform/message_box.h"
#include "platform/output_file_check.h"

namespace tarvex {
namespace {

constexpr int kFieldTime = 3;
constexpr int kFieldX = 1, kFieldY = 2, kFieldSlaveMag = 8, kFieldMasterMag = 9, kFieldFiducial = 0;

}  // namespace

ExportKvrModel::ExportKvrModel(SurveyDoc& doc) : m_doc(&doc) {}

// The index returned stays valid until the next Build, since sources are only appended in between.
int ExportKvrModel::AddSource(const std::string& text, int doc, int channel) {
    m_sources.push_back({text, doc, channel});
    return static_cast<int>(m_sources.size()) - 1;
}

// NONE, TIME and DATE carry -2 and so give nullptr, which ExportNow takes as nothing to write.
SurveyDoc* ExportKvrModel::DocOf(const Source& s) const {
    if (s.doc == -1) return m_doc;
    if (s.doc >= 0 && s.doc < static_cast<int>(m_surveys.size()))
        return m_surveys[static_cast<std::size_t>(s.doc)];
    return nullptr;
}

bool ExportKvrModel::Build() {
    m_sources.clear();
    std::fill(m_map.begin(), m_map.end(), 0);
    // Has to be added first: the map was just filled with 0, so a field left unmapped reads as
    // NONE.
    AddSource("NONE", -2, -1);
    if (m_doc->m_bKvrDatabase) {
        m_surveys = {m_doc};
        // Each field starts on its own channel, one place further on because of NONE: field 8 maps
        // to source 9.
        for (int k = 0; k < 16; ++k)
            m_map[static_cast<std::size_t>(k)] = AddSource(kKvrFieldLabels[k], -1, k);
    } else if (m_doc->m_bNoSavePrompt && m_doc->m_bGeographic) {
        if (!CollectSetForExport(m_doc, m_surveys, m_bases)) return false;
        SurveyDoc& g = *m_doc;
        for (int c = 0; c < g.m_nChannelCount; ++c) {
            const int item = AddSource(g.m_aChannelNames[c], -1, c);
            if (c == 0) m_map[kFieldX] = item;
            if (c == 1) m_map[kFieldY] = item;
        }
        m_timeItem = AddSource("TIME", -2, -1);
        m_map[kFieldTime] = m_timeItem;
        g.m_nTimeItem = m_timeItem;
        AddSource("DATE", -2, -1);
        // Items gather in survey order, and the first two feed the magnetic fields. Say the
        // exporting document has two channels and two surveys have one each, neither Sarvo nor
        // diurnal: NONE is 0, the channels 1 and 2, TIME 3, DATE 4, the first survey's channel 5
        // and index 6, the second's 7 and 8. The slave field gets 5, the master 7 and the fiducial
        // 6.
        std::vector<int> magnetic;
        for (std::size_t i = 0; i < m_surveys.size(); ++i) {
            SurveyDoc& d = *m_surveys[i];
            const int n = d.m_nChannelCount;
            // The survey's channels are added next without a gap, so its channel c is this item
            // plus c.
            d.m_nFirstExportItem = static_cast<int>(m_sources.size());
            for (int c = 0; c < n; ++c) {
                const int item = AddSource(d.m_aChannelNames[c], static_cast<int>(i), c);
                const bool field = std::strncmp(d.m_aChannelNames[c], "FIELD", 5) == 0;
                if (d.m_bSarvo ? field : true) magnetic.push_back(item);
            }
            // The diurnal channels follow the first n. When m_bases is empty they are not offered
            // as sources, and their export flags are cleared.
            if (d.m_bDiurnalChannels)
                for (int c = 0; c < n && n + c <= kMaxChannels; ++c) {
                    if (m_bases.empty())
                        ChannelExportFlag(d, n + c) = 0;
                    else
                        AddSource(d.m_aChannelNames[n + c], static_cast<int>(i), n + c);
                }
            const int index =
                AddSource(d.GetPathName().empty() ? std::string(d.m_szSourceName) + " RDG INDEX"
                                                  : d.GetPathName() + " RDG INDEX",
                          static_cast<int>(i), kKvrReadingIndexSource);
            if (i == 0) m_map[kFieldFiducial] = index;
        }
        if (magnetic.size() > 0) m_map[kFieldSlaveMag] = magnetic[0];
        if (magnetic.size() > 1) m_map[kFieldMasterMag] = magnetic[1];
    } else {
        ShowMessage("KVR Export only support on Airborne or Sarvo or KVR file(s)");
        return false;
    }
    m_lines.clear();
    if (TGrid* grid = m_doc->m_pGrid.get())
        for (int l = grid->GetLastLine(); l >= grid->GetFirstLine(); --l)
            if (!m_doc->m_pLineArray->IsDeleted(l)) m_lines.push_back(l);
    return true;
}

std::vector<std::string> ExportKvrModel::LineTexts() const {
    std::vector<std::string> texts;
    for (int l : m_lines) texts.push_back(std::to_string(m_doc->m_pLineArray->GetLineNumber(l)));
    return texts;
}

bool ExportKvrModel::Map(int field, int source) {
    if (field < 0 || field >= 16 || source < 0 || source >= static_cast<int>(m_sources.size()))
        return false;
    // A mapping that changes nothing passes, so choosing TIME again for the time field gives no
    // message. In a KVR database time is an ordinary channel and may be remapped.
    if (!m_doc->m_bKvrDatabase && (field == kFieldTime || source == m_timeItem) &&
        m_map[static_cast<std::size_t>(field)] != source) {
        ShowMessage("CANNOT CHANGE THIS FIELD");
        return false;
    }
    m_map[static_cast<std::size_t>(field)] = source;
    return true;
}

bool ExportKvrModel::ExportNow(const std::string& path, bool confirmed,
                               const std::vector<bool>& lineSelected) {
    std::vector<SurveyDoc*> docs = m_surveys;
    // The exporting document may be absent from the survey list, yet sources with doc -1 write to
    // it, so it must be cleared too.
    if (std::find(docs.begin(), docs.end(), m_doc) == docs.end()) docs.insert(docs.begin(), m_doc);
    for (SurveyDoc* d : docs) {
        std::fill(d->m_aChannelExport.begin(), d->m_aChannelExport.end(), 0);
        std::fill(std::begin(d->m_aKvrFieldMap), std::end(d->m_aKvrFieldMap), -1);
        d->m_bSelectedForExport = 0;
    }
    for (int k = 0; k < 16; ++k) {
        const Source& s = m_sources[static_cast<std::size_t>(m_map[static_cast<std::size_t>(k)])];
        SurveyDoc* d = DocOf(s);
        if (!d || (s.channel < 0 && s.channel != kKvrReadingIndexSource)) continue;
        d->m_bSelectedForExport = 1;
        if (s.channel >= 0) ChannelExportFlag(*d, s.channel) = 1;
        d->m_aKvrFieldMap[k] = s.channel;
    }
    TChannelExportSettings& settings = m_doc->m_pGrid->m_channelExport;
    settings.m_bExportTime = settings.m_bExportDate = 1;
    // A database written to its own file is its Save: the one open document's file it may
    // replace.
    const void* saving = m_doc->m_bKvrDatabase ? m_doc : nullptr;
    if (!ConfirmOutputFile(path, confirmed, OutputReasons::MultiChannel, saving)) return false;
    for (std::size_t i = 0; i < m_lines.size(); ++i)
        m_doc->m_pLineArray->SetExportSelected(m_lines[i],
                                               i < lineSelected.size() && lineSelected[i] ? 1 : 0);
    m_path = path;
    return true;
}

}  // namespace tarvex
