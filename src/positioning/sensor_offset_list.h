// The sensor offsets as the "Multiple Positions Setup" list shows them: one text line per
// sensor, which is also all the list keeps while it is edited (values keep three decimals).
#pragma once

#include <string>
#include <vector>

#include "settings/additional_shift.h"

namespace tarvex {

// "%-20s   %.3lf  %.3lf  %.3lf": the name's first word, X (right), Y (ahead) and Z.
std::string SensorOffsetLine(const std::string& name, double x, double y, double z);
std::string SensorOffsetLine(const TAdditionalShift& shift);

// Reads a list line back: name, X, Y, Z; false when it holds fewer.
bool ReadSensorOffsetLine(const std::string& line, std::string& name, double& x, double& y,
                          double& z);

// The entries of the list lines, each with the towing choice; Y ahead becomes m_dBack behind.
std::vector<TAdditionalShift> SensorOffsetsFromLines(const std::vector<std::string>& lines,
                                                     double dragDistance, int dragMode);

}  // namespace tarvex
