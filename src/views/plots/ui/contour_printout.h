// Printing and print preview of a contour and 3-D window: one page.
#pragma once

#include <wx/print.h>

namespace tarvex {

class CReading3DView;

class ContourPrintout : public wxPrintout {
public:
    explicit ContourPrintout(CReading3DView* view);
    bool OnPrintPage(int page) override;
    bool HasPage(int page) override { return page == 1; }
    void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;

private:
    CReading3DView* m_view;
};

}  // namespace tarvex
