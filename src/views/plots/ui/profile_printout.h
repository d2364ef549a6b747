// Printing and print preview of a profile window: one page, laid out for the page.
#pragma once

#include <wx/print.h>

namespace tarvex {

class CReadingView;

class ProfilePrintout : public wxPrintout {
public:
    explicit ProfilePrintout(CReadingView* view);
    bool OnPrintPage(int page) override;
    bool HasPage(int page) override { return page == 1; }
    void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;

private:
    CReadingView* m_view;
};

}  // namespace tarvex
