// Gps > "Draw new map using GPS data": the survey's own file opened again as a new
// document whose positions come from the GPS sentences the instrument logged, with the
// serial channel chosen for the survey. The standard map is a survey of its own, its
// positions corrected by the survey's GPS correction file when it has one; the Quenda NT
// map opens the file as a logger's instrument: its readings in an airborne window and the
// receiver's own track as the run's GPS document, for time-merged work beside the
// logger's files.
#pragma once

#include "model/open/program_open.h"

namespace tarvex {

class SurveyDoc;

enum class GpsMapKind { Standard, Quenda };

// Whether the survey offers the command: it is not a GPS map itself and its file holds
// GPS sentences (the Quenda NT map also wants no GPS track in the run and no resistivity
// survey).
bool CanDrawGpsMap(const SurveyDoc& doc, GpsMapKind kind);

// The new map's document, or nullptr when nothing opened. The open parameters set for the
// open are back to their resting values afterwards, whatever happened.
SurveyDoc* DrawGpsMap(const SurveyDoc& doc, GpsMapKind kind, const ProgramOpenFn& open);

}  // namespace tarvex
