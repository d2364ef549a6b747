// Every file that is to become a document passes here: File > Open, dropped files, the
// recent-file list, the desktop's --open, and the downloads that write a file first. Each
// comes as an open request: a file chosen under a File > Open line that sends its files to
// one format goes to that format's question and open; every other file is tried by the
// cascade of the registered formats, ending with the column-file dialog. The line File >
// Open offers next time follows the format that took it.
#pragma once

#include <string>

#include "model/open/format_registry.h"
#include "model/open/open_dispatch_ui.h"
#include "model/open/open_request.h"
#include "model/open/open_result.h"
#include "platform/folders.h"

namespace tarvex {

class OpenDispatch {
public:
    OpenDispatch(const FormatRegistry& formats, IOpenDispatchUi& ui)
        : m_formats(formats), m_ui(ui) {}

    OpenResult Open(OpenRequest request);
    // A file of no File > Open line (dropped, recent, --open): the cascade finds its format.
    OpenResult OpenDocumentFile(const std::string& path) { return Open(OpenRequest::OfPath(path)); }

private:
    // The file goes to the format of the chosen line.
    OpenResult ByLine(OpenRequest& request, const OpenFilterLine& line, const FileFormat& format);
    // The format of the line chosen in File > Open declined the file: say so and, if the
    // user wants, let the cascade find what it is.
    OpenResult NotOfTheChosenKind(const OpenRequest& request, const OpenFilterLine& line);
    OpenResult Chain(const OpenRequest& request);
    OpenResult ColumnFileFallback(const OpenRequest& request);
    // Remembers the line of File > Open that is offered next time.
    void RecordLine(const OpenRequest& request, const OpenFilterLine& line) const;

    const FormatRegistry& m_formats;
    IOpenDispatchUi& m_ui;
};

}  // namespace tarvex
