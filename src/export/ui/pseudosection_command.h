// The map's "Draw Pseudosection": choose the orientation (and optionally the lines), extract
// the lines' points into the document and open a 2-D contour window of the section.
#pragma once

#include <vector>

namespace tarvex {

class IMapWindow;
class SurveyDoc;

void OnPseudosection(IMapWindow& view);

// The (note, receiver) entries of every receiver and every line note whose line is not
// deleted and has a selected position on the map, receiver-major.
void SelectedResvLines(const SurveyDoc& doc, std::vector<int>& notes, std::vector<int>& receivers);

// The (note, receiver) entries last marked for File > Export whose lines still exist.
void ExportedResvLines(const SurveyDoc& doc, std::vector<int>& notes, std::vector<int>& receivers);

void RegisterPseudosectionCommand();

}  // namespace tarvex
