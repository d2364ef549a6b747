// One paint of a map view's whole scroll area onto a bitmap, as the window's paint draws
// it; with a file name the picture is also kept under screens/ in the build folder.
#pragma once

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include "support/ui/kept_screens.h"
#include "views/map/ui/map_view.h"

namespace tarvex::test {

inline wxImage PaintWholeMap(CTarvex96View& view, const char* file = nullptr) {
    const wxSize total = view.GetTotalSize();
    wxBitmap bitmap(total.x, total.y, 24);
    {
        wxMemoryDC dc(bitmap);
        view.OnDraw(&dc);
    }
    wxImage image = bitmap.ConvertToImage();
    if (file) KeepScreen(image, file);
    return image;
}

}  // namespace tarvex::test
