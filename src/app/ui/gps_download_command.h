// File > "GPS data download wizard...": the converter wizard behind the download launcher,
// whose converted positions open through the column-file reader.
#pragma once

class wxFrame;

namespace tarvex {

struct GpsDownloadServices;

// The download launcher's services with the wizard in its slot, shown over `parent`.
GpsDownloadServices GpsDownloadServicesWithWizard(wxFrame* parent);

void InstallGpsDownloadCommand(wxFrame& frame);

}  // namespace tarvex
