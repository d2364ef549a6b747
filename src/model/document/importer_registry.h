// The importers of the document loader, one per open type. Each subsystem that reads a
// format registers its importer here at start-up; the loader looks it up by the open type
// the opener set. An importer fills the document's arrays, reports what the loader needs in
// OpenContext::report and returns 1 when the document can open, 0 when it cannot (it has
// shown its own message where it has one).
#pragma once

#include <string>

#include "model/document/open_context.h"

namespace tarvex {

class SurveyDoc;

using ImporterFn = int (*)(SurveyDoc& doc, const std::string& path, OpenContext& context);

// Replaces the importer of one open type (0-10); nullptr removes it. Returns the one it
// replaced, so a test can put it back.
ImporterFn RegisterImporter(int openType, ImporterFn importer);
// The importer of an open type, or nullptr (unknown type, or nothing registered).
ImporterFn FindImporter(int openType);

}  // namespace tarvex
