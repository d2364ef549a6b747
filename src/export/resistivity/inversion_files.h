// The texts of the inversion files, with "\n" line ends (written out as CR LF). Their title
// lines are read back by the path-to-UTM conversion, so every character counts.
#pragma once

#include <string>
#include <vector>

#include "export/resistivity/inversion_binning.h"
#include "export/resistivity/inversion_export.h"
#include "export/resistivity/inversion_records.h"

namespace tarvex {

class CPolylinePath;

// What the title line says about the axis the file's x runs along.
struct TInversionTitle {
    std::string title, descriptor;
    double nx = 1.0, ny = 0.0, nx90 = 0.0, ny90 = 1.0, xAverage = 0.0, yAverage = 0.0;
};

// Decimal places of the header's azimuth, which the export dialog shows it to.
inline constexpr int kInterpexAzimuthDecimals = 6;
std::string InterpexHeader(const TInterpexParams& params, double spacing, double left);
std::string Res2dinvText(const TInversionTitle& title, const std::vector<TResvInvRecord>& records,
                         double spacing);
// Along a path: the title names the path file and a map pair follows per record.
std::string Res2dinvPathText(const TInversionTitle& title, const std::string& pathFile,
                             const std::vector<TResvInvRecord>& records, double spacing,
                             const CPolylinePath& path);
// plotKind 2 (the view along Y) writes y before x; every other kind x before y.
std::string Res3dinvText(const TInversionTitle& title, int plotKind,
                         const std::vector<TResvInvRecord>& records, double spacing,
                         const TLineGrid& lines);

}  // namespace tarvex
