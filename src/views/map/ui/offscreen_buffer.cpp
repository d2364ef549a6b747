#include "views/map/ui/offscreen_buffer.h"

#include <cairo.h>

#include <wx/brush.h>
#include <wx/graphics.h>
#include <wx/pen.h>
#include <wx/rawbmp.h>

#include "views/map/zoom_math.h"

namespace tarvex {

std::function<std::uint64_t()>& OffscreenBuffer::MemoryProbe() {
    static std::function<std::uint64_t()> probe = [] { return AvailablePhysicalMemory(); };
    return probe;
}

bool BitmapSizeDrawable(wxSize size) {
    constexpr std::int64_t kMaxSide = 32767;
    constexpr std::int64_t kMaxBytes = std::int64_t{1} << 31;
    return size.x > 0 && size.y > 0 && size.x <= kMaxSide && size.y <= kMaxSide &&
           std::int64_t{4} * size.x * size.y < kMaxBytes;
}

wxMemoryDC* OffscreenBuffer::Get(wxSize total, bool& redraw) {
    redraw = false;
    const std::uint64_t available = MemoryProbe()();
    // An unreadable memory status does not forbid the buffer; the bitmap test below still does.
    if (available != 0 && !BufferFitsMemory(total.x, total.y, available)) {
        redraw = true;
        Release();
        return nullptr;
    }
    if (Exists() && m_size == total) return nullptr;
    redraw = true;
    Release();
    if (!BitmapSizeDrawable(total)) return nullptr;
    wxBitmap bitmap(total.x, total.y, 24);
    if (!bitmap.IsOk()) return nullptr;
    auto dc = std::make_unique<wxMemoryDC>();
    dc->SelectObject(bitmap);
    if (!dc->IsOk()) return nullptr;
    m_bitmap = bitmap;
    m_dc = std::move(dc);
    m_selected = true;
    m_size = total;
    redraw = false;
    PrefaultPixels();
    return m_dc.get();
}

void OffscreenBuffer::Blit(wxDC& target, wxSize total, const wxRect& visible,
                           const wxColour& background, bool printing) {
    if (!Exists() || m_size != total) return;
    if (m_selected) {
        target.Blit(0, 0, m_size.x, m_size.y, m_dc.get(), 0, 0, wxCOPY);
        Deselect();
    } else {
        target.DrawBitmap(m_bitmap, 0, 0, false);
    }
    if (printing) return;
    const int right = visible.GetRight() + 1, bottom = visible.GetBottom() + 1;
    const wxPen oldPen = target.GetPen();
    const wxBrush oldBrush = target.GetBrush();
    target.SetPen(*wxTRANSPARENT_PEN);
    target.SetBrush(wxBrush(background));
    if (right > m_size.x) target.DrawRectangle(m_size.x, 0, right - m_size.x, m_size.y);
    if (bottom > m_size.y) target.DrawRectangle(0, m_size.y, m_size.x, bottom - m_size.y);
    if (right > m_size.x && bottom > m_size.y)
        target.DrawRectangle(m_size.x, m_size.y, right - m_size.x, bottom - m_size.y);
    target.SetPen(oldPen);
    target.SetBrush(oldBrush);
}

void OffscreenBuffer::Clear(const wxColour& colour) {
    wxMemoryDC* dc = Select();
    if (!dc) return;
    dc->SetPen(*wxTRANSPARENT_PEN);
    dc->SetBrush(wxBrush(colour));
    dc->DrawRectangle(0, 0, m_size.x, m_size.y);
    dc->SetPen(*wxBLACK_PEN);
    dc->SetBrush(wxNullBrush);
}

namespace {

// The drawing library's image that `dc` draws into, when it holds `size` pixels of the one
// layout a PixelCanvas takes; null otherwise.
cairo_surface_t* ImageDrawnInto(wxMemoryDC& dc, wxSize size) {
    wxGraphicsContext* gc = dc.GetGraphicsContext();
    if (!gc || gc->GetRenderer() != wxGraphicsRenderer::GetCairoRenderer()) return nullptr;
    auto* cr = static_cast<cairo_t*>(gc->GetNativeContext());
    cairo_surface_t* surface = cr ? cairo_get_target(cr) : nullptr;
    if (!surface || cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE ||
        cairo_image_surface_get_format(surface) != CAIRO_FORMAT_RGB24 ||
        cairo_image_surface_get_width(surface) != size.x ||
        cairo_image_surface_get_height(surface) != size.y)
        return nullptr;
    return surface;
}

}  // namespace

// A new picture's pixels are fresh memory, which the kernel clears page by page as it is
// first touched: in a big window that was a good part of the first paint. Faulted in on
// helper threads while the view works out what to draw, the pages are there by the time
// the background is painted over them.
void OffscreenBuffer::PrefaultPixels() {
    cairo_surface_t* surface = ImageDrawnInto(*m_dc, m_size);
    unsigned char* pixels = surface ? cairo_image_surface_get_data(surface) : nullptr;
    if (!pixels) return;
    m_prefault = std::make_unique<ArrayPrefault>();
    m_prefault->AddPagesOf(pixels,
                           static_cast<std::size_t>(cairo_image_surface_get_stride(surface)) *
                               static_cast<std::size_t>(m_size.y));
    m_prefault->Start();
}

bool OffscreenBuffer::DrawsInPlace() const {
    return m_dc && m_selected && ImageDrawnInto(*m_dc, m_size) != nullptr;
}

bool OffscreenBuffer::DrawIntoDrawingSurface(const std::function<void(const PixelCanvas&)>& draw) {
    if (!m_dc || !m_selected) return false;
    cairo_surface_t* surface = ImageDrawnInto(*m_dc, m_size);
    if (!surface) return false;
    // What the device context drew so far must be in the pixels before they are drawn over,
    // and the drawing library told afterwards that they changed behind its back.
    cairo_surface_flush(surface);
    std::uint8_t* pixels = cairo_image_surface_get_data(surface);
    if (!pixels) return false;
    draw(PixelCanvas{pixels, m_size.x, m_size.y, cairo_image_surface_get_stride(surface),
                     PixelLayout::NativeXrgb32});
    cairo_surface_mark_dirty(surface);
    return true;
}

bool OffscreenBuffer::DrawPixels(const std::function<void(const PixelCanvas&)>& draw) {
    if (DrawIntoDrawingSurface(draw)) return true;
    using Format = wxNativePixelFormat;
    constexpr bool kRgbBytes = Format::BitsPerPixel == 24 && sizeof(Format::ChannelType) == 1 &&
                               Format::RED == 0 && Format::GREEN == 1 && Format::BLUE == 2;
    if (!kRgbBytes || !Exists()) return false;
    const bool wasSelected = m_selected;
    Deselect();
    bool drawn = false;
    {
        wxNativePixelData data(m_bitmap);
        if (data && data.GetWidth() == m_size.x && data.GetHeight() == m_size.y) {
            const wxNativePixelData::Iterator origin(data);
            draw(PixelCanvas{reinterpret_cast<std::uint8_t*>(origin.m_ptr), data.GetWidth(),
                             data.GetHeight(), data.GetRowStride()});
            drawn = true;
        }
    }
    if (wasSelected) Select();
    return drawn;
}

void OffscreenBuffer::Deselect() {
    if (m_dc && m_selected) m_dc->SelectObject(wxNullBitmap);
    m_selected = false;
}

wxMemoryDC* OffscreenBuffer::Select() {
    if (!Exists()) return nullptr;
    if (!m_selected) {
        m_dc->SelectObject(m_bitmap);
        m_selected = true;
    }
    return m_dc.get();
}

void OffscreenBuffer::Release() {
    m_prefault.reset();
    Deselect();
    m_dc.reset();
    m_bitmap = wxBitmap();
    m_size = wxSize(-1, -1);
}

}  // namespace tarvex
