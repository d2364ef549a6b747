// A format a test adds to the program's export formats for its own lifetime, as a new format's
// entry would: the dialogs and the exports see it like the program's own.
#pragma once

#include <utility>

#include "export/export_format.h"

namespace tarvex::test {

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
