// The 39 x 39 pictures of the Grid Orientation dialog: a few survey lines in the pattern of
// one orientation, the first of them drawn heavier, a red dot where the first position
// lies, and a blue arrow for the direction from line to line.
#pragma once

#include <wx/bitmap.h>

#include "model/grid/grid_orientation.h"

namespace tarvex {

inline constexpr int kOrientationPictureSize = 39;

wxBitmap DrawOrientationPicture(const TOrientationChoice& choice);

}  // namespace tarvex
