// The import formats' part of the desktop program: the "Data file definition" dialog, the profiler
// dialog and the progress window of the text imports.
#pragma once

#include <functional>
#include <string>

#include "model/open/open_dispatch_ui.h"

namespace tarvex {

class CSurferImportDlg;

void RegisterImportUi();

// Runs "Data file definition" on a file, filled from the column settings and the reading
// of its lines (with the IAGA 2002 preset's choices when asked); OK copies it back into
// them. `show` runs the dialog (ShowModal unless a test drives it) and answers with its
// return code.
ColumnDialogAnswer RunColumnFileDialog(const std::string& path, const ColumnDialogPreset& preset,
                                       ImportSettings& reading,
                                       const std::function<int(CSurferImportDlg&)>& show = {});

}  // namespace tarvex
