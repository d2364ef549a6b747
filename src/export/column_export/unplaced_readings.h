// The readings a column export cannot place. With readings spread between marks, a reading
// lies between the two marks around it: those recorded before a line's first mark have no
// mark before them, and a line whose first mark was lost (a record cut in the file) keeps
// all its readings there. They are left out of the file, and the user is told so.
#pragma once

#include <string>

namespace tarvex {

class SurveyDoc;

// Empty when every reading of the exported lines has two marks around it; else, e.g.
// "10 readings of line 1 were left out of out.dat for want of a second mark: …".
std::string UnplacedReadingsNotice(SurveyDoc& doc, const std::string& fileName);

}  // namespace tarvex
