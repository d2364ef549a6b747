// Stored settings of one owner, held with the others' in Settings (settings.h). Its owners
// include this header alone and reach the program's values through AppDocumentSettings().
// Values of one run that every new document copies.
#pragma once

namespace tarvex {

struct DocumentSettings {
    // Set by the readers of resistivity data for the documents that follow.
    double g_dSampleInterval = 1.0;
};

// The program's own DocumentSettings (a member of AppSettings()).
DocumentSettings& AppDocumentSettings();

}  // namespace tarvex
