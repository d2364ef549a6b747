// How far a picture drawn pixel by pixel is from the same picture stroked through a device
// context.
#pragma once

#include <wx/colour.h>
#include <wx/image.h>

namespace tarvex::test {

struct PictureDifference {
    int painted = 0;    // pixels the stroked picture changed from the background
    int differing = 0;  // pixels where the two pictures differ
    int unmatched = 0;  // differing pixels where neither colour stands next to them in the other
};

PictureDifference ComparePictures(const wxImage& stroked, const wxImage& pixels,
                                  const wxColour& background);

}  // namespace tarvex::test
