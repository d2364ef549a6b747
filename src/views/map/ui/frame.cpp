#include "views/map/ui/frame.h"

#include <set>

#include "gui/command_ids.h"
#include "model/ui/doc_view_classes.h"
#include "model/ui/survey_document.h"

namespace tarvex {

namespace {

// A document window starts as large as the area it is shown in: made at GTK's default
// of 20 by 20 pixels, its scrolled picture would first be laid out with scroll bars in less
// room than they need, which GTK reports as a critical fault on every layout pass.
wxSize InitialSize(wxMDIParentFrame* parent) {
    wxWindow* area = parent ? parent->GetClientWindow() : nullptr;
    const wxSize size = area ? area->GetClientSize() : wxDefaultSize;
    return size.x > 0 && size.y > 0 ? size : wxDefaultSize;
}

// The kind's word in a document window's title; empty before the view has told it.
const char* WindowKindTitle(WindowKind kind) {
    switch (kind) {
        case WindowKind::Map:
            return "Map";
        case WindowKind::Profile:
            return "Profile";
        case WindowKind::Reading3D:
            return "3-D";
        case WindowKind::BaseStation:
            return "Base station";
        case WindowKind::Airborne:
            return "Airborne";
        case WindowKind::Main:
            break;
    }
    return "";
}

}  // namespace

CFrame::CFrame(wxDocument* doc, wxView* view, wxMDIParentFrame* parent, const wxString& title)
    : wxDocMDIChildFrame(doc, view, parent, wxID_ANY, title, wxDefaultPosition,
                         InitialSize(parent)) {
    BindViewCommands(*this, &CFrame::Commands);
}

const ViewCommands<CFrame>& CFrame::Commands() {
    const auto always = [](CFrame&) { return true; };
    // The profile window opens its new window itself (on its own stretch of the line).
    constexpr WindowKinds kNewWindowKinds = kDocumentWindows & ~KindsOf(WindowKind::Profile);
    static const ViewCommands<CFrame> commands = {
        {.id = cmd::kNewWindow,
         .run = [](CFrame& f) { f.OpenNewWindow(); },
         .enabled = always,
         .places = {{slot::kWindow, kNewWindowKinds, "&New Window", false, false, 10}}},
        {.id = cmd::kNextWindow,
         .run = [](CFrame& f) { f.GetMDIParent()->ActivateNext(); },
         .enabled = always,
         .places = {{slot::kWindow, kDocumentWindows, "Ne&xt", false, false, 30, true}}},
        {.id = cmd::kPreviousWindow,
         .run = [](CFrame& f) { f.GetMDIParent()->ActivatePrevious(); },
         .enabled = always,
         .places = {{slot::kWindow, kDocumentWindows, "&Previous", false, false, 40}}},
    };
    return commands;
}

void CFrame::CarryMenus(WindowKind kind, const char* word) {
    if (auto build = CommandTable().menuBar) SetMenuBar(build(kind));
    m_kind = kind;
    m_word = word ? word : WindowKindTitle(kind);
    m_number = FreeWindowNumber();
    // Made after the document changed (Window > New Window), the window shows the mark too.
    if (wxView* view = GetView()) view->OnChangeFilename();
}

void CFrame::SetTitle(const wxString& title) {
    if (m_word.empty()) return wxDocMDIChildFrame::SetTitle(title);
    const wxString number = m_number > 1 ? wxString::Format(" (%d)", m_number) : wxString();
    wxDocMDIChildFrame::SetTitle(title + " - " + wxString::FromUTF8(m_word) + number);
}

int CFrame::FreeWindowNumber() const {
    std::set<int> taken;
    if (wxDocument* doc = GetDocument())
        for (wxView* view : doc->GetViewsVector())
            if (auto* other = dynamic_cast<CFrame*>(view->GetFrame()))
                if (other != this && other->m_word == m_word) taken.insert(other->m_number);
    int number = 1;
    while (taken.count(number) != 0) ++number;
    return number;
}

void CFrame::OpenNewWindow() {
    auto* doc = dynamic_cast<CTarvex96Doc*>(GetDocument());
    ViewClass viewClass;
    if (doc && ClassOfView(GetView(), &viewClass))
        doc->CreateViewWindow(HooksOf(viewClass).viewTemplate);
}

bool CloseDocumentWindow(wxView& view, bool deleteWindow) {
    wxDocument* doc = view.GetDocument();
    // Another window still shows the document: this one goes without a question.
    const bool lastWindow = !doc || doc->GetViewsVector().size() <= 1;
    if (lastWindow && !view.wxView::OnClose(deleteWindow)) return false;
    view.Activate(false);
    return true;
}

}  // namespace tarvex
