// What the T-450 log test learned about a file besides the variant; the last two go on to
// the opener.
#pragma once

namespace tarvex {

struct T450Detection {
    int variant = -1;  // 0-5 T-450 loads, 6-9 T-420 gradiometer loads, 10 cancelled, -1 not T-450
    int mode = 0;
    int gps = 0;
    int loadAsSimple = 0;
    int gradiometer = 0;
};

}  // namespace tarvex
