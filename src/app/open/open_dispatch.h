// Every file that is to become a document passes here: File > Open, dropped files, the
// recent-file list, the desktop's --open, and the downloads that write a file first.
// The open flags that File > Open sets from the chosen filter send the file straight to
// one opener; without a flag the opener chain tries it, ending with the column-file
// dialog. The filter index File > Open offers next time follows the opener that took it.
#pragma once

#include <string>

#include "model/open/open_dispatch_ui.h"
#include "model/open/open_result.h"
#include "model/open/openers.h"
#include "platform/folders.h"

namespace tarvex {

class OpenDispatch {
public:
    OpenDispatch(IOpeners& openers, IOpenDispatchUi& ui) : m_openers(openers), m_ui(ui) {}

    OpenResult OpenDocumentFile(const std::string& path);

private:
    OpenResult ByFlags(const std::string& path, bool* decided);
    OpenResult ColumnFileStep(const std::string& path);
    // The opener of the filter chosen in File > Open (1-based) declined the file: say so
    // and, if the user wants, let the opener chain find what it is.
    OpenResult NotOfTheChosenKind(const std::string& path, int filterIndex);
    OpenResult Chain(const std::string& path);
    OpenResult T450Step(const std::string& path, bool* decided);
    OpenResult ColumnFileFallback(const std::string& path);

    IOpeners& m_openers;
    IOpenDispatchUi& m_ui;
};

}  // namespace tarvex
