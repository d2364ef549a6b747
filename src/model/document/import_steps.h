// Steps that several formats' importers take around their readers, so each format's importer
// says only what is its own.
#pragma once

#include <string>

#include "model/document/importer_registry.h"
#include "model/document/logger_channel_names.h"

namespace tarvex {

class SurveyDoc;

// An instrument file that can join an airborne set as one of its parts: loaded as such a part
// (OpenOptions::auxiliary, cleared here) it asks for no save and draws no map profiles; loaded
// on its own it draws them.
void ApplyAuxiliaryLoadRule(SurveyDoc& doc, OpenOptions& options);

// Reads a logger's or a marine log of the file kind the opener found: the reader, then the
// channel count and source names it reported, and the channels named the given way. 0, with
// `failure` shown, when the reader failed.
int ReadLog(SurveyDoc& doc, const std::string& path, DocumentLoad& load, const ImporterFn& read,
            LoggerNaming naming, const char* failure);

// Runs the reader, then fits the channel list it reported into the document's tables.
int ReadWithChannelList(SurveyDoc& doc, const std::string& path, DocumentLoad& load,
                        const ImporterFn& read);

// Every channel may be selected, and is.
void SelectEveryChannel(SurveyDoc& doc);

}  // namespace tarvex
