// The interpolator's output formats: 0 "Original" (each data record behind the position
// columns), 1 "Surfer" (numeric columns named DATA_1 …, then DATE and TIME), 2 "Geosoft"
// (the Surfer columns with "LINE n" markers) and 3 "GR820 binary data" (six position
// columns, then the raw record bytes). Any other format writes like "Original".
//
// The Surfer and Geosoft columns are the data record's blank-separated fields other than its
// date and time, as many as the first record has. A record whose field is not a number, or
// that has another number of fields, is left out and told: its values are never moved into
// other columns or written as 0.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "positioning/gps_interpolation/interpolator.h"

namespace tarvex {

class CFormattedInterpolator : public CLoadableInterpolator {
public:
    enum Format { kOriginal = 0, kSurfer = 1, kGeosoft = 2, kGr820Binary = 3 };

    // The format and the decimals of the Surfer and Geosoft data values.
    void SetFormat(int format, int digits);
    int Format() const { return m_nFormat; }

protected:
    int OnWriteHeader(const std::string& header, int binary) override;
    int OnWriteRecord(const std::string& position, const char* record, int length,
                      int binary) override;

private:
    // The held header up to its first "DATA", then k data columns, DATE and TIME.
    bool WriteSurferHeader(std::size_t k);
    // Reads the record's data fields into m_dData; else says why the record is left out.
    std::string ReadDataValues(const std::vector<std::string_view>& fields);
    bool WriteSurferRecord(const std::string& position, std::string_view record);
    bool WriteLineMarker(int line);

    int m_nFormat = kOriginal;
    int m_nDigits = 0;     // decimals of the data values
    std::string m_header;  // held until the first record shows how many values follow
    bool m_headerPending = false;
    std::vector<double> m_dData;
    int m_nCurrentLine = -1;
};

}  // namespace tarvex
