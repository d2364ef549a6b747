// Opening a Quenda NT log on its own: the log is classified, the one-GPS-document and
// one-line-file rules are kept, and the log opens in the view its kind needs (a GPS log in
// the map view as the GPS document, a line log into that GPS document, a base station in
// the base-station view, every instrument log in the airborne view).
#pragma once

#include <functional>
#include <string>

#include "model/open/file_format.h"

namespace tarvex {

class SurveyDoc;

// File > Open's line of generic GPS data: any text of positions is taken as a GPS log.
inline constexpr const char* kQuendaGpsLine = "quenda-gps";

// `options`: what the request asked of the loads.
OpenResult OpenQuendaFile(const std::string& path, bool genericGps = false,
                          const OpenOptions& options = {});

// The question before a file chosen under a Quenda NT line opens: a name that looks like an
// instrument's file is confirmed with `askExtension` (0: the user declined).
Confirmed ConfirmQuendaOpen(const OpenRequest& request,
                            const std::function<int(const std::string&)>& askExtension);

// A project (*.Survey): every log of the set opens as OpenQuendaFile would open it, the
// GPS log before the line log; the result is the last document opened.
OpenResult OpenQuendaProject(const std::string& path, const OpenOptions& options = {});

// The steps the two openers share; each says why it refused.
SurveyDoc* QuendaGpsDocument();
OpenResult OpenQuendaGpsLog(const std::string& path, const OpenOptions& options = {});
OpenResult OpenQuendaLineLog(const std::string& path, const OpenOptions& options = {});
// What a log of the kind is loaded with: the request's options, the log importer, the kind.
OpenOptions QuendaLoad(const OpenOptions& options, int kind);

// Quenda NT logs and Quenda NT projects as file formats. The logs' format installs the
// loader's importer of these logs.
FileFormat QuendaFormat();
FileFormat QuendaProjectFormat();

}  // namespace tarvex
