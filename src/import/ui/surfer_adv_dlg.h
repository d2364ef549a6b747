// "Advanced import": comment characters, header lines, scale factors and the field
// separator of a column file, beside a sample of the file's first lines.
#pragma once

#include <string>

#include <wx/dialog.h>

#include "import/surfer/surfer_import_settings.h"

namespace tarvex {

// The dialogs edit a copy of SurferAdvancedValues; the application's settings change only
// when "Data file definition" is confirmed.

class CSurferAdvDlg : public wxDialog {
public:
    enum : int {
        kIdComments = 1641,
        kIdHeaderLines = 1590,
        kIdScaleX = 1643,
        kIdScaleY = 1644,
        kIdScaleData = 1645,
        kIdSeparator = 1646,
        kIdSample = 1647,
    };
    static constexpr int kSampleLines = 20;

    explicit CSurferAdvDlg(wxWindow* parent);

    std::string m_strPath;
    SurferAdvancedValues m_values;  // its separator starts as none chosen
    std::string m_strSample;

    // Reads the sample from the file (an unreadable file is reported and the path emptied)
    // and shows the values.
    void Initialise();
    bool TransferDataToWindow() override;
    // False, with a message naming the field, for a value that is not a number.
    bool TransferDataFromWindow() override;
};

// The first lines of a file with their line ends removed, each followed by a line break;
// false when the file cannot be read.
bool ReadFileSample(const std::string& path, int lines, std::string& sample);

}  // namespace tarvex
