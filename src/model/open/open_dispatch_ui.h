// The dialogs the open dispatch shows. Messages go through ShowMessage; these are the
// questions with more than buttons. The program's dialogs fill RegisteredOpenDialogs'
// slots at start-up; an empty slot behaves like a dialog that cannot run.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "settings/import_settings.h"

namespace tarvex {

// "Generic Serial Prefixed Data": in, the file and the remembered choices; out, the user's.
struct PrefixedDataRequest {
    std::string path;
    int policy = 0;
    std::string prefix;
    std::vector<std::uint16_t> channels;
    std::vector<std::string> names;
};

enum class ColumnDialogAnswer {
    Unreadable,  // the file's column names could not be read: the dialog never showed
    Cancel,
    Ok,  // the dialog's values are in the column settings and the reading it was handed
};

// The column-file dialog's own choices that the IAGA 2002 preset sets.
struct ColumnDialogPreset {
    bool iaga = false;
    int howToLoad = 3;   // base station
    int dataEntry = -1;  // 0-based column offered at once as the data channel; -1 none
};

class IOpenDispatchUi {
public:
    virtual ~IOpenDispatchUi() = default;
    virtual void HideSplash() = 0;
    // True on OK.
    virtual bool PrefixedDataDialog(PrefixedDataRequest& request) = 0;
    // Reads the file's column names with `reading` (how the file's lines are read: the
    // advanced block and date order), then shows "Data file definition" filled from the
    // column settings and `reading`; OK copies the dialog back into them.
    virtual ColumnDialogAnswer ColumnFileDialog(const std::string& path,
                                                const ColumnDialogPreset& preset,
                                                ImportSettings& reading) = 0;
};

struct OpenDialogSlots {
    std::function<void()> hideSplash;
    std::function<bool(PrefixedDataRequest&)> prefixedData;
    std::function<ColumnDialogAnswer(const std::string&, const ColumnDialogPreset&,
                                     ImportSettings&)>
        columnFile;
};

OpenDialogSlots& OpenDialogs();

class RegisteredOpenDialogs final : public IOpenDispatchUi {
public:
    void HideSplash() override;
    bool PrefixedDataDialog(PrefixedDataRequest& request) override;
    ColumnDialogAnswer ColumnFileDialog(const std::string& path, const ColumnDialogPreset& preset,
                                        ImportSettings& reading) override;
};

}  // namespace tarvex
