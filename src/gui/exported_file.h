// The end of an export, told where the user looks: "Exported to <path>" in the main window's
// status bar once a file is in place. The export's own result says so: its run commits the
// file at the path and answers 1 only then, so a cancel, a failure or a run that wrote
// nothing (each answering 0) says nothing here.
#pragma once

#include <string>

namespace tarvex {

// Tells where the file went when `written` (the export's result) is nonzero; an empty path
// (an export whose files are named otherwise) tells nothing. Returns `written`.
int TellExported(const std::string& path, int written);

// "Exported to <path>".
std::string ExportedToText(const std::string& path);

}  // namespace tarvex
