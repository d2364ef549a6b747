// Instrument files found among a logger's files (T-430 dumps and station files, T-410
// files) join the logger's survey as channels of their own: their readings in an airborne
// window, their track as the run's GPS document, each channel named so that several
// instruments of one run stay apart.
#pragma once

#include <string>

#include "model/open/file_format.h"
#include "model/open/open_result.h"

namespace tarvex {

// Survey data open twice (readings in the airborne view, then the track in the map view;
// the map document is returned), a base station once. NotMine when no instrument opener
// takes the file.
OpenResult OpenInstrumentAsLoggerChannel(const std::string& path, const OpenOptions& options = {});

// A logger project chosen in File > Open numbers its generated channel names from the start
// again: the step a project's format takes before its open.
Confirmed StartChannelNamesAfresh(OpenRequest& request, IOpenDispatchUi& ui);

}  // namespace tarvex
