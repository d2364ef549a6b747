// Printing and print preview of a plot window that fits on one page: the window lays its
// picture out for the page's DC itself.
#pragma once

#include <functional>

#include <wx/print.h>

namespace tarvex {

class OnePagePrintout : public wxPrintout {
public:
    OnePagePrintout(const wxString& title, std::function<void(wxDC&)> printPage);
    bool OnPrintPage(int page) override;
    bool HasPage(int page) override { return page == 1; }
    void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;

private:
    std::function<void(wxDC&)> m_printPage;
};

}  // namespace tarvex
