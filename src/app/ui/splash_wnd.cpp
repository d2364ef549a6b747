/*
 * Shows one splash window at a time and takes it down again. ShowSplash creates the window, whose
 * constructor starts a one-shot timer; when that fires, OnTimeUp hides the splash and queues the
 * follow-up. HideSplash is the common way out, and called from elsewhere it stops the timer, so
 * the follow-up never runs. The duration and the follow-up live in function statics that callers
 * change through references.
 */
#include "app/ui/splash_wnd.h"

#include <cmath>

#include <wx/app.h>
#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>

#include "app/startup/version_string.h"

namespace tarvex {
namespace {

constexpr int kMargin = 10;  // the picture sits at (10, 10) on white
bool g_enabled = true;
// Null again as soon as HideSplash begins, although the window object itself lives a little
// longer.
CSplashWnd* g_shown = nullptr;

}  // namespace

void CSplashWnd::EnableSplash(bool enable) { g_enabled = enable; }

CSplashWnd* CSplashWnd::Shown() { return g_shown; }

// Read once, when the constructor starts the timer, so a new value must be set before ShowSplash.
int& CSplashWnd::DurationMs() {
    static int duration = 3000;
    return duration;
}

std::function<void()>& CSplashWnd::AfterTimeUp() {
    static std::function<void()> after;
    return after;
}

void CSplashWnd::ShowSplash(wxWindow* parent) {
    if (!g_enabled || g_shown) return;
    g_shown = new CSplashWnd(parent);
    g_shown->Show();
    // Paints at once, without waiting for the event loop, which may be busy with start-up work.
    g_shown->Update();
}

void CSplashWnd::HideSplash() {
    if (!g_shown) return;
    CSplashWnd* splash = g_shown;
    // Cleared before the window is touched, so a nested call finds nothing left to close.
    g_shown = nullptr;
    splash->m_timer.Stop();
    wxWindow* owner = splash->GetParent();
    splash->Hide();
    // wxWidgets defers deleting a top-level window, so OnTimeUp can call this from the window's
    // own timer handler and still return into a live object.
    splash->Destroy();
    if (owner) owner->Update();
}

CSplashWnd::CSplashWnd(wxWindow* parent)
    : wxFrame(parent, wxID_ANY, kSplashTitle, wxDefaultPosition, wxDefaultSize,
              wxBORDER_NONE | wxFRAME_NO_TASKBAR | (parent ? wxFRAME_FLOAT_ON_PARENT : 0),
              kSplashTitle),
      m_bitmap(SplashArtwork()),
      m_timer(this) {
    // wxAutoBufferedPaintDC in OnPaint requires this background style.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetCursor(wxCursor(wxCURSOR_ARROW));
    // The 420 by 240 picture plus 10 on each side gives 440 by 260.
    SetClientSize(m_bitmap.GetWidth() + 2 * kMargin, m_bitmap.GetHeight() + 2 * kMargin);
    if (parent)
        CentreOnParent();
    else
        CentreOnScreen();
    Bind(wxEVT_PAINT, [this](wxPaintEvent&) { OnPaint(); });
    // Clicks and keys are taken and dropped: only the timer closes the splash.
    for (auto type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP,
                      wxEVT_MIDDLE_DOWN, wxEVT_LEFT_DCLICK})
        Bind(type, [](wxMouseEvent&) {});
    Bind(wxEVT_KEY_DOWN, [](wxKeyEvent&) {});
    Bind(wxEVT_CHAR, [](wxKeyEvent&) {});
    // An ordinary close request is refused; one that cannot be vetoed goes through HideSplash, so
    // the timer and g_shown are dealt with too.
    Bind(wxEVT_CLOSE_WINDOW, [](wxCloseEvent& e) {
        if (e.CanVeto())
            e.Veto();
        else
            HideSplash();
    });
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) { OnTimeUp(); });
    m_timer.StartOnce(DurationMs());
}

CSplashWnd::~CSplashWnd() {
    // Covers a splash deleted without HideSplash, for example along with its parent. The
    // comparison leaves a newer splash's pointer alone.
    if (g_shown == this) g_shown = nullptr;
}

void CSplashWnd::OnPaint() {
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.DrawBitmap(m_bitmap, kMargin, kMargin);
}

void CSplashWnd::OnTimeUp() {
    HideSplash();
    // After this window's handler has returned: the tip dialog runs a loop of its own.
    if (const auto& after = AfterTimeUp(); after && wxTheApp) wxTheApp->CallAfter(after);
}

wxBitmap SplashArtwork() {
    constexpr int kWidth = 420, kHeight = 240;
    wxBitmap bitmap(kWidth, kHeight);
    wxMemoryDC dc(bitmap);
    dc.GradientFillLinear(wxRect(0, 0, kWidth, kHeight), wxColour(18, 52, 86),
                          wxColour(40, 110, 150), wxSOUTH);
    // A magnetic profile over a buried anomaly, as a survey shows it.
    dc.SetPen(wxPen(wxColour(250, 200, 60), 3));
    wxPoint previous;
    // The peak lies at u = 0, x about 260, where field is about 58 and the line rises from its
    // base near y = 172 to about 114. The second term makes the dip to its right, near x = 321.
    // Field is subtracted because y grows downwards.
    for (int x = 0; x <= kWidth; x += 4) {
        const double u = (x - kWidth * 0.62) / 38.0;
        const double field = 60.0 * std::exp(-u * u) - 22.0 * std::exp(-(u - 1.6) * (u - 1.6));
        const wxPoint point(x, static_cast<int>(kHeight * 0.72 - field));
        if (x > 0) dc.DrawLine(previous, point);
        previous = point;
    }
    dc.SetPen(wxPen(wxColour(160, 200, 220), 1, wxPENSTYLE_DOT));
    for (int x = 20; x < kWidth; x += 40) dc.DrawLine(x, kHeight - 30, x, kHeight - 20);
    dc.SetTextForeground(*wxWHITE);
    wxFont title(wxFontInfo(40).Bold().Family(wxFONTFAMILY_SWISS));
    dc.SetFont(title);
    dc.DrawText("Tarvex", 24, 22);
    dc.SetFont(wxFontInfo(11).Family(wxFONTFAMILY_SWISS));
    dc.DrawText("Magnetic, EM and resistivity surveys in the field", 26, 84);
    dc.SetTextForeground(wxColour(200, 220, 235));
    dc.DrawText(BuildVersionText(), 26, kHeight - 18 - dc.GetCharHeight() / 2);
    // Releases the bitmap from the DC, which must be done before it is used elsewhere.
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

}  // namespace tarvex
