// The column file's question before an open: the "Data file definition" dialog, filled from
// the column-file settings, with the IAGA 2002 preset when the file is an IAGA 2002 file.
#pragma once

#include "model/open/file_format.h"

namespace tarvex {

// Shows the dialog for the request's file. On OK, how the file's lines are read goes to the
// open in the request's format options (a ColumnFileReading): for an IAGA 2002 file the
// preset as the user left it, the user's own settings untouched; for any other file the
// user's settings, which keep what the user changed. A file whose column names cannot be
// read goes to the cascade; with a GPS survey open, a file that would bring a second track
// is refused.
Confirmed AskHowToReadColumnFile(OpenRequest& request, IOpenDispatchUi& ui);

}  // namespace tarvex
