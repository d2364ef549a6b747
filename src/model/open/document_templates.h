// The application's five document templates, as openers see them: each opens a file into
// a new document and, only when the load succeeded, gives it a frame and its view.
#pragma once

#include <functional>
#include <string>

#include "model/load/document_load.h"

namespace tarvex {

class SurveyDoc;

enum class TemplateKind { Map, Reading, Reading3D, BaseStation, Airborne };

// The document, or nullptr when the load failed (the loader has said why). The document loads
// with `load`, which holds the importer's report afterwards.
using TemplateOpenFn = std::function<SurveyDoc*(TemplateKind, const std::string& path,
                                                DocumentLoad& load, bool visible)>;

// Filled by the desktop program at start-up; empty, nothing can open.
TemplateOpenFn& TemplateOpener();

SurveyDoc* OpenWithTemplate(TemplateKind kind, const std::string& path, DocumentLoad& load,
                            bool visible = true);
// The same for an opener that needs nothing back from the load.
SurveyDoc* OpenWithTemplate(TemplateKind kind, const std::string& path, const OpenOptions& options,
                            bool visible = true);

}  // namespace tarvex
