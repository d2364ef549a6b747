// Every file that is to become a document passes here: File > Open, dropped files, the
// recent-file list, the desktop's --open, and the downloads that write a file first.
// The open flags that File > Open sets from the chosen filter send the file straight to
// one format; without a flag the cascade of the registered formats tries it, ending with the
// column-file dialog. The line File > Open offers next time follows the format that took it.
#pragma once

#include <string>

#include "model/open/format_registry.h"
#include "model/open/open_dispatch_ui.h"
#include "model/open/open_result.h"
#include "platform/folders.h"

namespace tarvex {

class OpenDispatch {
public:
    OpenDispatch(const FormatRegistry& formats, IOpenDispatchUi& ui)
        : m_formats(formats), m_ui(ui) {}

    OpenResult OpenDocumentFile(const std::string& path);

private:
    OpenResult ByFlags(const std::string& path, bool* decided);
    OpenResult ColumnFileStep(const std::string& path);
    // The format of the line chosen in File > Open declined the file: say so and, if the
    // user wants, let the cascade find what it is.
    OpenResult NotOfTheChosenKind(const std::string& path, const char* lineKey);
    OpenResult Chain(const std::string& path);
    OpenResult ColumnFileFallback(const std::string& path);
    // Remembers the line of File > Open that is offered next time.
    void RecordLine(const char* lineKey) const;
    OpenResult Open(const char* format, const std::string& path) const {
        return m_formats.Open(format, path);
    }

    const FormatRegistry& m_formats;
    IOpenDispatchUi& m_ui;
};

}  // namespace tarvex
