// The figures the route wizard's last page shows, in the survey's distance units, and where
// a receiver connected as a removable drive keeps its GPX files.
#pragma once

#include <string>
#include <vector>

namespace tarvex {

// "%.1lf m" / "%.2lf km", "%.1lf f" / "%.2lf m" (miles), ... by units.
std::string RouteDistanceText(int units, double metres);
// "%.1lf sq.m", "%.12f acr", ...; "N/A" for an area of 0 or less.
std::string SurveyAreaText(int units, double squareMetres);

inline constexpr const char* kUploadFailedText =
    "Cannot upload file to GARMIN GPS.\nPlease make sure GPS is connected and in Mass Storage "
    "mode.";
inline constexpr const char* kBlankPrefixText =
    "Please enter unique GRID prefix to be used by GPS receiver!\nCannot proceed with blank prefix";
inline constexpr const char* kStartApplicationFailedText =
    "Cannot not start external application (BaseCamp). Please check EXE name";

// The first drive root (ending in '/') holding the device folder, as root + folder; "" when
// none does or the drives cannot be listed.
std::string FindReceiverFolder(const std::string& deviceFolder);

}  // namespace tarvex
