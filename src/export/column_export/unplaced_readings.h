// The readings a column export cannot place. With readings spread between marks, a reading
// lies between the two marks of its line around it, or at a line's end mark when it shares
// that mark's time (export/column_export/line_end_readings.h). Those recorded between lines
// or beyond the survey's outermost marks at no mark's time, and those of a line whose other
// end mark was lost (a record cut in the file), have no place: they are left out of the file,
// and the user is told so.
#pragma once

#include <string>

namespace tarvex {

class SurveyDoc;

// Empty when every reading of the exported lines has two marks around it; else, e.g.
// "10 readings of line 1 were left out of out.dat for want of a second mark: …".
std::string UnplacedReadingsNotice(SurveyDoc& doc, const std::string& fileName);

}  // namespace tarvex
