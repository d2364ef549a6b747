// The documents alive in this process, in the order they were created. A document enters
// when it is constructed and leaves when it is destroyed, so nothing here can dangle.
#pragma once

#include <vector>

namespace tarvex {

class SurveyDoc;

void RegisterDocument(SurveyDoc* doc);
void UnregisterDocument(SurveyDoc* doc);
const std::vector<SurveyDoc*>& AllDocuments();

// The first open document that holds a GPS track time-merged with readings documents
// (geographic positions of an auxiliary document), or nullptr.
SurveyDoc* FindGpsDocument();

}  // namespace tarvex
