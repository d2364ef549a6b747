// Printing of the map: one page with the whole map (or the zoomed part) fitted to the page.
#pragma once

#include <wx/print.h>

namespace tarvex {

class CTarvex96View;

class CMapPrintout : public wxPrintout {
public:
    explicit CMapPrintout(CTarvex96View* view) : wxPrintout("Tarvex map"), m_view(view) {}
    bool OnPrintPage(int page) override;
    bool HasPage(int page) override { return page == 1; }
    void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;

private:
    CTarvex96View* m_view;
};

}  // namespace tarvex
