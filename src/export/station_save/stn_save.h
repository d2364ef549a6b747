// Saving a document as a T-430 ASCII station file (.stn), the one format a survey is saved
// in. The file is written beside the target and renamed over it only when complete, so a
// cancelled or failed save leaves the user's previous file exactly as it was.
#pragma once

#include <string>

namespace tarvex {

class IProgress;
class SurveyDoc;

// 1 written, 0 cancelled or failed (a failure has been reported). saveAs only chooses the
// progress title. Base-station documents are written as base-station files, every other
// document as a survey. What the file cannot hold (channels beyond the two and their
// difference, a survey's missing positions) is named first, and nothing is written unless
// the user answers Yes.
int WriteStnFile(SurveyDoc& doc, const std::string& path, int saveAs, IProgress& progress);

// Makes the document's Save and Save As write station files, with a silent progress. The
// desktop program replaces this with one that shows the progress window.
void RegisterStationSaving();

}  // namespace tarvex
