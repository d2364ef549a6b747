// What ties the documents of one run together and outlives every open: the one GPS document
// (a track that other files' positions and line logs join) and the running numbers of the
// generated channel names. Never stored; ResetOpenState (open_context.h) gives it back its
// start values too.
#pragma once

#include <array>

namespace tarvex {

class SurveyDoc;

// Number of logger file kinds, and so of generated-name counters.
constexpr int kLoggerFileKinds = 24;

struct RunSession {
    int g_bGpsDocumentOpen = 0;
    int g_bQuendaLinesLoaded = 0;  // the GPS document has its line log
    SurveyDoc* g_pGpsDocument = nullptr;
    std::array<int, kLoggerFileKinds> g_anKindNameCounters{};
};

// The one session of the process.
RunSession& ThisRun();

}  // namespace tarvex
