// A format a test adds to the program's export formats for its own lifetime, as a new format's
// entry would: the dialogs and the exports see it like the program's own.
#pragma once

#include <string>
#include <utility>

#include "export/export_format.h"

namespace tarvex::test {

// A made-up format's entry: its name is also its choice line, the filter follows the
// extension, its header starts with '#', and `lineRecords` puts a LINE record before the
// rows of each line.
inline ExportFormatInfo MadeUpExportFormat(const char* text, const char* extension,
                                           unsigned offeredBy, bool lineRecords) {
    ExportFormatInfo f;
    f.name = f.choiceText = text;
    f.extension = extension;
    f.filter = std::string(text) + " (*." + extension + ")|*." + extension;
    f.layout = {'#', lineRecords};
    f.offeredBy = offeredBy;
    return f;
}

class ExtraExportFormat {
public:
    // The format under the next free stored number.
    explicit ExtraExportFormat(ExportFormatInfo format)
        : m_stored(ExportFormats().NextFreeNumber()) {
        format.stored = m_stored;
        ExportFormats().Add(std::move(format));
    }
    ~ExtraExportFormat() { ExportFormats().Remove(m_stored); }
    ExtraExportFormat(const ExtraExportFormat&) = delete;
    ExtraExportFormat& operator=(const ExtraExportFormat&) = delete;

    int stored() const { return m_stored; }
    const ExportFormatInfo& info() const { return *ExportFormats().Find(m_stored); }

private:
    int m_stored;
};

}  // namespace tarvex::test
