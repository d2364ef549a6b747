// Puts the processing dialogs that the document shows into the document's dialog slots.
#pragma once

namespace tarvex {

// Called once at program start.
void InstallProcessingDialogs();

}  // namespace tarvex
