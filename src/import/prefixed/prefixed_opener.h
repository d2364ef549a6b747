// The opener of File > Open's "Generic Prefixed Serial Data": no test of the file (the user
// chose the type and the prefix); the airborne window shows what the reader finds.
#pragma once

#include <string>

#include "model/open/file_format.h"

namespace tarvex {

OpenResult OpenPrefixedSerialFile(const std::string& path, const OpenOptions& options = {});

// Its question before the open: the dialog of the prefix and the channels, offering the
// choices of the last time and keeping the user's; the dialog may choose another file.
Confirmed AskPrefixAndChannels(OpenRequest& request, IOpenDispatchUi& ui);

// Prefixed serial data as a file format: reached only through its File > Open line, whose
// dialog asks for the prefix and the channels first.
FileFormat PrefixedSerialFormat();

}  // namespace tarvex
