// The column file's question before an open: the "Data file definition" dialog, filled from
// the column-file settings, with the IAGA 2002 preset when the file is an IAGA 2002 file.
#pragma once

#include "model/open/file_format.h"

namespace tarvex {

// Shows the dialog for the request's file. The preset (the settings an IAGA 2002 file is read
// with) stays in the request until the open is over and is undone then, whatever the answer.
// A file whose column names cannot be read goes to the cascade; with a GPS survey open, a
// file that would bring a second track is refused.
Confirmed AskHowToReadColumnFile(OpenRequest& request, IOpenDispatchUi& ui);

}  // namespace tarvex
