// The column-file importer's part of the load around its reader: a file of positions becomes
// the GPS document of the run, and a file of data that marks its lines hands those marks to
// the GPS document as its line log.
#pragma once

#include <string>

#include "model/document/importer_registry.h"

namespace tarvex {

int LoadColumnFile(SurveyDoc& doc, const std::string& path, OpenContext& open,
                   const ImporterFn& read);

}  // namespace tarvex
