#include "views/map/gps_map_reopen.h"

#include <string>

#include "model/containers/field_note_array.h"
#include "model/document/derived_document_name.h"
#include "model/document/document_registry.h"
#include "model/document/survey_doc.h"

namespace tarvex {
namespace {

// What the open of the survey's file as a GPS map is asked: read as a track, with the serial
// channel, correction table and QLX decoding the survey was read with.
OpenOptions GpsMapOptions(const SurveyDoc& doc, GpsMapKind kind) {
    OpenOptions options;
    options.gpsTrack = true;
    options.serial.channel = doc.m_nSerialChannel;
    options.serial.valueCount = doc.m_nSerialValues;
    options.serial.channels.assign(doc.m_awSerialChannels.begin(), doc.m_awSerialChannels.end());
    options.serial.names = doc.m_aSerialChannelNames;
    if (kind == GpsMapKind::Standard) {
        options.gpsCorrectionFile = doc.m_strGpsCorrectionPath;
        options.qlxDecode = doc.m_bQlxDecode != 0;
    }
    return options;
}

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
    request.options = GpsMapOptions(doc, kind);
    const OpenResult r = open(request);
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
