// Steps that several formats' importers take around their readers, so each format's importer
// says only what is its own.
#pragma once

#include <string>

#include "model/document/importer_registry.h"
#include "model/document/logger_channel_names.h"
#include "model/document/open_context.h"

namespace tarvex {

class SurveyDoc;

// An instrument file that can join an airborne set as one of its parts: loaded as such a part
// (g_bAuxiliaryLoad, cleared here) it asks for no save and draws no map profiles; loaded on
// its own it draws them.
void ApplyAuxiliaryLoadRule(SurveyDoc& doc, OpenContext& open);

// A log's channel count and source names as its reader reported them, then its channels
// named the given way.
void TakeLoggerReport(SurveyDoc& doc, const ImportReport& report, LoggerNaming naming);

// Runs the reader, then fits the channel list it reported into the document's tables.
int ReadWithChannelList(SurveyDoc& doc, const std::string& path, OpenContext& open,
                        const ImporterFn& read);

// Every channel may be selected, and is.
void SelectEveryChannel(SurveyDoc& doc);

}  // namespace tarvex
