// The open documents of a time-merged set: the data documents recorded against a GPS
// track, the base stations and the track itself.
#pragma once

#include <vector>

namespace tarvex {

class SurveyDoc;

constexpr int kMaxCollectedDocuments = 100;

// Fills up to 100 documents in total into the two arrays (either array, and gps, may be
// null to skip that kind). A document that is neither time-positioned nor a base station
// is left out; a GPS track met among the documents replaces *gps. Then every data
// document's year is aligned to the GPS document's (its reading times shifted), those
// without time overlap with the track are dropped (and leave the export), and the list is
// sorted by start time; base stations likewise, aligned to the first data document. With
// 100 documents the arrays are returned as collected: unaligned, untested and unsorted.
void CollectOpenDocuments(int* surveyCount, SurveyDoc** surveys, int* baseCount, SurveyDoc** bases,
                          SurveyDoc** gps);

// The set of the export dialogs: the set's GPS document replaces gps (which starts as the
// document of the command). With no data document the refusal is shown and false returned.
bool CollectSetForExport(SurveyDoc*& gps, std::vector<SurveyDoc*>& surveys,
                         std::vector<SurveyDoc*>& bases);

}  // namespace tarvex
