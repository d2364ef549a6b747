#include "views/map/gps_map_reopen.h"

#include <cstdint>
#include <string>
#include <vector>

#include "model/containers/field_note_array.h"
#include "model/document/derived_document_name.h"
#include "model/document/document_registry.h"
#include "model/document/open_context.h"
#include "model/document/survey_doc.h"

namespace tarvex {
namespace {

// The parameters the open reads, set from the survey for one open and put back after it.
class GpsMapOpenParameters {
public:
    GpsMapOpenParameters(const SurveyDoc& doc, GpsMapKind kind)
        : m_kind(kind),
          m_channels(OpenState().m_awSerialChannels),
          m_names(OpenState().m_aSerialChannelNames) {
        OpenContext& open = OpenState();
        open.g_bCascadeOpen = 1;
        open.m_nSerialSelection = doc.m_nSerialChannel;
        open.m_nSerialValueCount = doc.m_nSerialValues;
        open.m_awSerialChannels.assign(doc.m_awSerialChannels.begin(),
                                       doc.m_awSerialChannels.end());
        open.m_aSerialChannelNames = doc.m_aSerialChannelNames;
        if (kind == GpsMapKind::Standard) {
            open.m_strGpsCorrectionCsv = doc.m_strGpsCorrectionPath;
            open.g_bOpenQlx = doc.m_bQlxDecode;
        }
    }
    ~GpsMapOpenParameters() {
        OpenContext& open = OpenState();
        open.m_strGpsCorrectionCsv.clear();
        open.g_bCascadeOpen = 0;
        open.m_nSerialSelection = -1;
        open.m_nSerialValueCount = 0;
        // The prefixed-data dialog offers these lists again: they are the user's.
        open.m_awSerialChannels = m_channels;
        open.m_aSerialChannelNames = m_names;
        if (m_kind == GpsMapKind::Standard) open.g_bOpenQlx = 0;
    }
    GpsMapOpenParameters(const GpsMapOpenParameters&) = delete;
    GpsMapOpenParameters& operator=(const GpsMapOpenParameters&) = delete;

private:
    GpsMapKind m_kind;
    std::vector<std::uint16_t> m_channels;
    std::vector<std::string> m_names;
};

}  // namespace

bool CanDrawGpsMap(const SurveyDoc& doc, GpsMapKind kind) {
    if (doc.m_bGeographic || !doc.m_bHasGps) return false;
    if (kind == GpsMapKind::Standard) return true;
    return !HasLineNotes(doc) && !FindGpsDocument();
}

SurveyDoc* DrawGpsMap(const SurveyDoc& doc, GpsMapKind kind, const ProgramOpenFn& open) {
    if (!open) return nullptr;
    OpenRequest request = OpenRequest::OfPath(doc.m_strSourcePath);
    if (kind == GpsMapKind::Quenda) {
        // A logger's track keeps the receiver's own fixes with their quality and DOP: a
        // correction table would make its positions metric while they stay degrees. No
        // question about the file's extension, and no line remembered for File > Open.
        request.lineKey = "quenda-files";
        request.recordLine = false;
    }
    OpenResult r;
    {
        GpsMapOpenParameters parameters(doc, kind);
        r = open(request);
    }
    if (!r.opened() || !r.doc) return nullptr;
    r.doc->m_bGeographic = 1;
    if (kind == GpsMapKind::Standard) {
        // The map came from the survey's file but is not the survey: it is named for what it
        // is and saved only under a name the user gives, never over the survey. (The logger
        // form opens the file through a foreign reader, which never saves over its file.)
        r.doc->SetPathName(DerivedDocumentPath(doc.m_strSourcePath, kGpsMapKind));
        r.doc->m_bMustSaveAs = 1;
    }
    r.doc->Ui().RecalcMapViews();
    return r.doc;
}

}  // namespace tarvex
