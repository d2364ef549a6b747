// File > "GPS data download wizard..." and "GPS Survey Wizard....": the converter wizard and
// the route wizard behind the program's launchers.
#pragma once

class wxFrame;

namespace tarvex {

struct GpsDownloadServices;

// The download launcher's services with the wizard in its slot, shown over `parent`.
GpsDownloadServices GpsDownloadServicesWithWizard(wxFrame* parent);

void InstallGpsFieldCommands(wxFrame& frame);

}  // namespace tarvex
