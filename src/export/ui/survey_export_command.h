// The export of a magnetometer survey as a Surfer or Geosoft column file: the "Export
// Setting" dialog, then the file. The map view's survey export command and File > Export of
// survey documents both run it.
#pragma once

class wxWindow;

namespace tarvex {

class SurveyDoc;

void OnExportSurvey(SurveyDoc& doc, wxWindow* parent);

// Surveys with per-line notes are resistivity surveys: their line data export runs instead.
// The resistivity export installs itself here.
using ResistivityLineExport = void (*)(SurveyDoc& doc, wxWindow* parent);
void SetResistivityLineExport(ResistivityLineExport exporter);

}  // namespace tarvex
