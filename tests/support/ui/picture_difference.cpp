/*
 * Walks the stroked picture's area once, counting the pixels that differ and, apart from them,
 * those a one-pixel shift does not explain.
 */
#include "support/ui/picture_difference.h"

namespace tarvex::test {

namespace {

// The bounds are tested first, so a neighbour beyond the picture's edge is no match and is never
// read.
bool SameAt(const wxImage& im, int x, int y, unsigned char r, unsigned char g, unsigned char b) {
    return x >= 0 && y >= 0 && x < im.GetWidth() && y < im.GetHeight() && im.GetRed(x, y) == r &&
           im.GetGreen(x, y) == g && im.GetBlue(x, y) == b;
}

// Whether the colour `from` has at (x, y) stands at or next to (x, y) in `im`.
bool ColourNear(const wxImage& im, int x, int y, const wxImage& from) {
    const unsigned char r = from.GetRed(x, y), g = from.GetGreen(x, y), b = from.GetBlue(x, y);
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (SameAt(im, x + dx, y + dy, r, g, b)) return true;
    return false;
}

}  // namespace

PictureDifference ComparePictures(const wxImage& stroked, const wxImage& pixels,
                                  const wxColour& background) {
    PictureDifference d;
    for (int y = 0; y < stroked.GetHeight(); ++y)
        for (int x = 0; x < stroked.GetWidth(); ++x) {
            d.painted +=
                !SameAt(stroked, x, y, background.Red(), background.Green(), background.Blue());
            if (SameAt(pixels, x, y, stroked.GetRed(x, y), stroked.GetGreen(x, y),
                       stroked.GetBlue(x, y)))
                continue;
            ++d.differing;
            // A match in either direction is enough. A black line on white at x = 5 in one picture
            // and x = 6 in the other gives two differing pixels a row but none unmatched.
            d.unmatched += !ColourNear(pixels, x, y, stroked) && !ColourNear(stroked, x, y, pixels);
        }
    return d;
}

}  // namespace tarvex::test
