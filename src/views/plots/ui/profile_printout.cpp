/*
 * Prints a plot as a single page by calling a drawing function supplied by the owner of the
 * picture.
 */
#include "views/plots/ui/profile_printout.h"

#include "views/plots/ui/reading_view.h"

namespace tarvex {

// The view is held by plain pointer, so it has to outlive the printout.
ProfilePrintout::ProfilePrintout(CReadingView* view)
    : ProfilePrintout("Profile", [view](wxDC& dc) {
          if (view) view->PrintPage(dc);
      }) {}

ProfilePrintout::ProfilePrintout(const wxString& title, std::function<void(wxDC&)> printPage)
    : wxPrintout(title), m_printPage(std::move(printPage)) {}

bool ProfilePrintout::OnPrintPage(int page) {
    wxDC* dc = GetDC();
    // Returning false makes wxWidgets cancel the job.
    if (page != 1 || !dc || !m_printPage) return false;
    m_printPage(*dc);
    return true;
}

void ProfilePrintout::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) {
    *minPage = *maxPage = *pageFrom = *pageTo = 1;
}

}  // namespace tarvex
