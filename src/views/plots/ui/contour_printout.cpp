/*
 * Prints the view's picture as a one-page document, leaving the drawing to the view, which must
 * outlive the printout.
 */
#include "views/plots/ui/contour_printout.h"

#include "views/plots/ui/reading_3d_view.h"

namespace tarvex {

ContourPrintout::ContourPrintout(CReading3DView* view) : wxPrintout("Contour"), m_view(view) {}

bool ContourPrintout::OnPrintPage(int page) {
    wxDC* dc = GetDC();
    // False tells the print framework to cancel the job.
    if (page != 1 || !dc || !m_view) return false;
    m_view->PrintPage(*dc);
    return true;
}

void ContourPrintout::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) {
    *minPage = *maxPage = *pageFrom = *pageTo = 1;
}

}  // namespace tarvex
