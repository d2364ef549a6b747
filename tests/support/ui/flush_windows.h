// Top-level windows go at idle time. Tests that destroy a frame whose document manager
// they own run the idle processing at once, so that no frame outlives its manager into
// the next test of the same program.
#pragma once

class wxWindow;

namespace tarvex::test {

// Destroys the window and processes events and idle time until every top-level window is
// gone (or a short while has passed).
void DestroyAndFlush(wxWindow* topLevel);

}  // namespace tarvex::test
