// The start-up splash: the program's picture on white in a borderless window centred on
// the main window. Only its timer closes it (clicks and keys do nothing), and then the
// start-up tip follows; opening a document closes it early, and then no tip comes.
#pragma once

#include <functional>

#include <wx/bitmap.h>
#include <wx/frame.h>
#include <wx/timer.h>

namespace tarvex {

// The window title, which window lists (xwininfo, wmctrl) show.
inline constexpr const char* kSplashTitle = "Tarvex splash";

class CSplashWnd : public wxFrame {
public:
    // Set once from the command line: whether ShowSplash shows anything.
    static void EnableSplash(bool enable);
    // Shows the splash over the parent when enabled and none is shown yet.
    static void ShowSplash(wxWindow* parent);
    // Closes the splash, if one is shown, without what its timer would do next.
    static void HideSplash();
    // The splash on the screen, or null.
    static CSplashWnd* Shown();

    // How long it stays (3000 ms; tests shorten it) and what follows when its time is up.
    static int& DurationMs();
    static std::function<void()>& AfterTimeUp();

private:
    explicit CSplashWnd(wxWindow* parent);
    ~CSplashWnd() override;
    void OnPaint();
    void OnTimeUp();

    wxBitmap m_bitmap;
    wxTimer m_timer;
};

// The picture: drawn here, so the program carries its own artwork.
wxBitmap SplashArtwork();

}  // namespace tarvex
