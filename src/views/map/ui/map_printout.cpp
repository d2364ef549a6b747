/*
 * Offers the map to the wx printing framework as a single page, with the DC set to plain device
 * pixels before the view draws.
 */
#include "views/map/ui/map_printout.h"

#include "views/map/ui/map_view.h"

namespace tarvex {

bool CMapPrintout::OnPrintPage(int page) {
    wxDC* dc = GetDC();
    if (!dc || !m_view || page != 1) return false;
    dc->SetDeviceOrigin(0, 0);
    dc->SetUserScale(1, 1);
    m_view->PrintPage(*dc, dc->GetSize());
    return true;
}

void CMapPrintout::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) {
    *minPage = *maxPage = *pageFrom = *pageTo = 1;
}

}  // namespace tarvex
