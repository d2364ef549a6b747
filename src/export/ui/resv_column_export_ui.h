// File > Export of a resistivity survey: the lines are chosen in the geometry list, their
// points written as a Surfer or Geosoft column file.
#pragma once

class wxWindow;

namespace tarvex {

class SurveyDoc;

// Whatever happens, no position stays selected afterwards: marking lines in the list
// selects their positions only while the export is being set up.
void ExportResvColumns(SurveyDoc& doc, wxWindow* parent);

}  // namespace tarvex
