/*
 * Adapts a drawing callback to the wxWidgets printing framework as a document of exactly one page,
 * so that printing and preview run the same callback on the DC they supply.
 */
#include "views/plots/ui/one_page_printout.h"

#include <utility>

namespace tarvex {

OnePagePrintout::OnePagePrintout(const wxString& title, std::function<void(wxDC&)> printPage)
    : wxPrintout(title), m_printPage(std::move(printPage)) {}

bool OnePagePrintout::OnPrintPage(int page) {
    wxDC* dc = GetDC();
    if (page != 1 || !dc || !m_printPage) return false;
    m_printPage(*dc);
    return true;
}

void OnePagePrintout::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) {
    *minPage = *maxPage = *pageFrom = *pageTo = 1;
}

}  // namespace tarvex
