// Top-level windows go at idle time. Tests that destroy a frame whose document manager
// they own run the idle processing at once, so that no frame outlives its manager into
// the next test of the same program.
#pragma once

class wxWindow;

namespace tarvex::test {

// Destroys the window and processes events and idle time until every top-level window is
// gone (or a short while has passed).
void DestroyAndFlush(wxWindow* topLevel);

// Processes events for `milliseconds`, so that the X server and the toolkit catch up with a
// real key or pointer move, or a window being shown.
void LetTheDisplayCatchUp(int milliseconds = 250);

}  // namespace tarvex::test
