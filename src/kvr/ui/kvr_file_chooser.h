// The file choices of the KVR tool commands (parameter, database, listing and coefficient
// files) go through one chooser, which tests replace to name the file themselves.
#pragma once

#include <functional>
#include <string>

class wxWindow;

namespace tarvex {

struct KvrFileChoice {
    std::string filter;     // "Description (*.ext)|*.ext||"
    std::string extension;  // default extension, without the dot
    std::string start;      // the path to start from
    bool save = false;      // a save dialog: the file need not exist
    bool overwritePrompt = false;
};

// True with the chosen path; false when the user cancelled.
using KvrFileChooser =
    std::function<bool(wxWindow* parent, const KvrFileChoice& choice, std::string& path)>;

// The process-wide chooser: a file dialog unless a test set its own.
KvrFileChooser& KvrFileChooserHook();
bool ChooseKvrFile(wxWindow* parent, const KvrFileChoice& choice, std::string& path);

}  // namespace tarvex
