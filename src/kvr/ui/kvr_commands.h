// The KVR tool commands of the main window: the column-file import to a KVR database and
// the line edits of the active document's database (modify, merge, split), with the
// progress window the database reader shows.
#pragma once

#include <functional>
#include <string>

class wxDialog;
class wxDocManager;
class wxFrame;
class wxWindow;

namespace tarvex {

namespace kvr {
struct KvrRunState;
}
class CTarvex96Doc;

// The progress window of KVR loads, and the document's Reconstruct Magnetic Field.
void InstallKvrWindows();

// Binds the KVR commands on the main window, which receives them from every window's menus;
// `run` is the tool commands' state of the last run, kept by the main window.
void InstallKvrCommands(wxFrame& frame, wxDocManager& manager, kvr::KvrRunState& run);

// How a command shows its dialog: modally, unless a test answers in its place.
using KvrDialogRunner = std::function<int(wxDialog&)>;

// Merge (merge true) or split on the document's database: the document is saved first
// when modified (a refused save ends the command); after the dialog ended with OK the
// document closes and the rewritten database opens as a new document. True when it did.
bool RunKvrLineEdit(CTarvex96Doc& doc, wxWindow* parent, bool merge, const KvrDialogRunner& run);

// The column-file import: on OK the written database is opened as a KVR database.
void RunSurferToKvr(wxWindow* parent, const KvrDialogRunner& run);

}  // namespace tarvex
