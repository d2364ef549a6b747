#include "instruments/quenda/quenda_opener.h"

#include <cstdio>

#include "instruments/quenda/logger_channel_open.h"
#include "instruments/quenda/quenda_file_classifier.h"
#include "instruments/quenda/quenda_file_kinds.h"
#include "instruments/quenda/quenda_log_reader.h"
#include "model/document/document_registry.h"
#include "model/document/open_context.h"
#include "model/document/survey_doc.h"
#include "model/grid/grid.h"
#include "model/open/document_templates.h"
#include "model/open/logger_file_extension.h"
#include "platform/message_box.h"
#include "positioning/gps_parsing/parse_gps_line.h"
#include "settings/recent_files.h"

namespace tarvex {

SurveyDoc* QuendaGpsDocument() {
    OpenContext& open = OpenState();
    SurveyDoc* gps = FindGpsDocument();
    if (!gps) {
        open.g_bGpsDocumentOpen = 0;
        open.g_pGpsDocument = nullptr;
    }
    return gps;
}

OpenResult OpenQuendaGpsLog(const std::string& path) {
    if (QuendaGpsDocument()) {
        ShowMessage("ONLY ALLOW ONE GPS FILE TO BE OPEN");
        return OpenResult::NothingOpened();
    }
    SurveyDoc* doc = OpenWithTemplate(TemplateKind::Map, path);
    if (!doc) return OpenResult::NothingOpened();
    OpenState().g_bGpsDocumentOpen = 1;
    OpenState().g_pGpsDocument = doc;
    return OpenResult::Opened(doc);
}

// The line log cuts the GPS document's positions into lines; the document keeps its own
// file name.
OpenResult OpenQuendaLineLog(const std::string& path) {
    OpenContext& open = OpenState();
    SurveyDoc* gps = QuendaGpsDocument();
    if (!gps) {
        ShowMessage("OPEN GPS FILE FIRST BEFORE LINE NUMBER FILE");
        return OpenResult::NothingOpened();
    }
    if (open.g_bQuendaLinesLoaded) {
        ShowMessage("ONLY ALLOW ONE LINE FILE TO BE OPEN");
        return OpenResult::NothingOpened();
    }
    AddRecentFile(path);
    const std::string source = gps->m_strSourcePath;
    gps->m_nFileKind = kQuendaLine;
    const bool loaded = gps->OpenDocument(path);
    gps->m_strSourcePath = source;
    if (!loaded) return OpenResult::NothingOpened();
    open.g_bQuendaLinesLoaded = 1;
    if (gps->m_pGrid) gps->m_pGrid->UpdateBounds();
    gps->Ui().RecalcMapViews();
    return OpenResult::Opened(gps);
}

OpenResult OpenQuendaFile(const std::string& path) {
    OpenContext& open = OpenState();
    ResetGpsPatternChoice();
    open.importer = "quenda";
    if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
        std::fclose(file);
    } else {
        open.importer.clear();
        ShowMessage("CANNOT OPEN " + path);
        return OpenResult::NothingOpened();
    }
    const int kind = ClassifyQuendaFile(path, 1, open.m_bOpenQuendaGps != 0);
    open.g_iQuendaFileKind = kind;
    open.importer = "quenda";
    switch (kind) {
        case kQuendaUnknown:
            return OpenInstrumentAsLoggerChannel(path);
        case kQuendaGps:
            return OpenQuendaGpsLog(path);
        case kQuendaLine:
            return OpenQuendaLineLog(path);
        case kQuendaSurvey:
            if (QuendaGpsDocument()) {
                ShowMessage("ONLY ALLOW ONE SURVEY OR GPS FILE TO BE OPEN AT A TIME");
                return OpenResult::NothingOpened();
            }
            open.g_anKindNameCounters.fill(0);
            return OpenQuendaProject(path);
        case kQuendaLogInfo:
        case kQuendaT410:
        case kQuendaT430Dump:
        case kQuendaMarineMag:
        case kQuendaMag:
            ShowMessage("CANNOT OPEN QUENDA NT LOG FILE - FILE IGNORED");
            return OpenResult::NothingOpened();
        case kQuendaBase:
            return OpenResult::FromDocument(OpenWithTemplate(TemplateKind::BaseStation, path));
        default:
            if (kind < 0 || kind >= kLoggerFileKinds) {
                ShowMessage("CANNOT OPEN QUENDA NT LOG FILE - FILE IGNORED");
                return OpenResult::NothingOpened();
            }
            return OpenResult::FromDocument(OpenWithTemplate(TemplateKind::Airborne, path));
    }
}

FileFormat QuendaFormat() {
    FileFormat f;
    f.key = "quenda";
    f.name = "Quenda NT";
    f.filters = {{"quenda-files", 5, 500, "Quenda NT Files (*.*)", "*.*",
                  [] { OpenState().m_bOpenQuendaFiles = 1; }},
                 {"quenda-gps", 16, 1600, "Quenda NT Generic GPS data (*.*)", "*.*",
                  [] { OpenState().m_bOpenQuendaFiles = OpenState().m_bOpenQuendaGps = 1; }}};
    f.cascade = {{1100, "Quenda NT", {}, [] { return 5; }}};
    f.open = OpenQuendaFile;
    f.confirm = ConfirmLoggerFileExtension;
    f.install = RegisterQuendaLogImporter;
    return f;
}

FileFormat QuendaProjectFormat() {
    FileFormat f;
    f.key = "quenda-project";
    f.name = "Quenda NT project";
    f.filters = {{"quenda-project", 4, 400, "Quenda NT Projects (*.Survey)", "*.Survey;*.survey",
                  [] { OpenState().m_bOpenQuendaProject = 1; }}};
    f.open = OpenQuendaProject;
    return f;
}

}  // namespace tarvex
