#include "views/plots/ui/profile_printout.h"

#include "views/plots/ui/reading_view.h"

namespace tarvex {

ProfilePrintout::ProfilePrintout(CReadingView* view) : wxPrintout("Profile"), m_view(view) {}

bool ProfilePrintout::OnPrintPage(int page) {
    wxDC* dc = GetDC();
    if (page != 1 || !dc || !m_view) return false;
    m_view->PrintPage(*dc);
    return true;
}

void ProfilePrintout::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) {
    *minPage = *maxPage = *pageFrom = *pageTo = 1;
}

}  // namespace tarvex
