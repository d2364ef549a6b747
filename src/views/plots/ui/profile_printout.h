// Printing and print preview of a profile or time-plot window: one page, laid out for the
// page.
#pragma once

#include <wx/print.h>

#include <functional>

namespace tarvex {

class CReadingView;

class ProfilePrintout : public wxPrintout {
public:
    explicit ProfilePrintout(CReadingView* view);
    // Any plot window: `printPage` lays its picture out for the DC and draws it.
    ProfilePrintout(const wxString& title, std::function<void(wxDC&)> printPage);
    bool OnPrintPage(int page) override;
    bool HasPage(int page) override { return page == 1; }
    void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;

private:
    std::function<void(wxDC&)> m_printPage;
};

}  // namespace tarvex
