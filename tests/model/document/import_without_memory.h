// An importer for the station opener's slot whose containers are refused memory from the
// start, as they would be once a survey has filled it: what the tests of a survey too big for
// memory register where an address-space limit cannot be set (under the sanitizer) or should
// not be.
#pragma once

#include <climits>
#include <string>

#include "instruments/station/import_430_ascii.h"
#include "model/containers/array_memory.h"
#include "model/document/run_session.h"
#include "model/document/survey_doc.h"
#include "model/load/document_load.h"

namespace tarvex::test {

inline int ImportWithoutMemory(SurveyDoc& doc, const std::string& path, DocumentLoad& open) {
    FailNextArrayAllocations(INT_MAX);
    const int result = ImportT430Ascii(doc, path, open);
    FailNextArrayAllocations(0);
    return result;
}

}  // namespace tarvex::test
