// KVR Tools > Reconstruct Magnetic Field is a command of the document window, answered by
// the KVR windows: they set it when the program starts; the document passes its window as
// the dialog's parent. Unset, the command does nothing.
#pragma once

#include <functional>

class wxWindow;

namespace tarvex {

class CTarvex96Doc;

using ReconstructFieldRunner = std::function<void(CTarvex96Doc& doc, wxWindow* parent)>;
ReconstructFieldRunner& ReconstructFieldCommand();

}  // namespace tarvex
