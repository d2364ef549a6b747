// The off-screen picture of a plot view: one bitmap the size of the whole scroll area, so a
// repaint without data changes is a single copy. It is not kept when it would take more
// than 0.8 of the free memory or when the bitmap cannot be made; the view then draws
// straight onto the window.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/dcmemory.h>
#include <wx/gdicmn.h>

#include "model/containers/array_memory.h"
#include "views/map/pixel_canvas.h"

namespace tarvex {

class OffscreenBuffer {
public:
    // A memory DC of `total` to draw the picture into, or null: with redraw false the
    // picture is current, with redraw true draw straight onto the target.
    wxMemoryDC* Get(wxSize total, bool& redraw);
    // Copies the picture to (0, 0). `visible` is the client area in the target's logical
    // coordinates; off paper, what of it the picture does not cover gets `background`.
    void Blit(wxDC& target, wxSize total, const wxRect& visible, const wxColour& background,
              bool printing);
    void Clear(const wxColour& colour);
    // Hands the picture's own pixels to `draw`. While the memory DC draws into an image of
    // the drawing library, those are its pixels, drawn in place: the whole picture is then
    // not converted to the bitmap's pixels and back on each paint. Otherwise the memory DC
    // lets go of the bitmap meanwhile and takes it back afterwards. False, with nothing
    // drawn, when neither holds pixels a PixelCanvas can draw into.
    bool DrawPixels(const std::function<void(const PixelCanvas&)>& draw);
    // Whether DrawPixels would now draw in place.
    bool DrawsInPlace() const;
    void Deselect();
    wxMemoryDC* Select();
    void Release();
    bool Exists() const { return m_dc != nullptr && m_bitmap.IsOk(); }
    wxSize Size() const { return m_size; }
    const wxBitmap& Bitmap() const { return m_bitmap; }

    // Free memory in bytes (MemAvailable; 0 when unknown). Tests replace it.
    static std::function<std::uint64_t()>& MemoryProbe();

private:
    bool DrawIntoDrawingSurface(const std::function<void(const PixelCanvas&)>& draw);
    void PrefaultPixels();

    // Declared first, so it ends (its helpers stopped) before the bitmap it works on goes.
    std::unique_ptr<ArrayPrefault> m_prefault;

    std::unique_ptr<wxMemoryDC> m_dc;
    wxBitmap m_bitmap;
    bool m_selected = false;
    wxSize m_size{-1, -1};
};

// cairo draws nothing into an image wider or taller than 32767 pixels or above 2 GiB.
bool BitmapSizeDrawable(wxSize size);

}  // namespace tarvex
