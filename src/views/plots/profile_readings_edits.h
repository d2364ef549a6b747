// The profile window's side of the readings edits: the engine's set-up for this window and
// the reading a user flag goes on. Both work without a window system.
#pragma once

#include "views/plots/readings_edit_engine.h"

namespace tarvex {

class ProfileViewCore;

// The engine's set-up for a profile window: the preview buffers cover the readings between
// its two positions, the series reach over the part shown.
ReadingsEditSetup ProfileEditSetupOf(const ProfileViewCore& core);

// The smoothing selection and preview the window keeps.
SmoothingState SmoothingStateOf(ProfileViewCore& core);

// The readings and limits of a range rectangle over the profile (logical corners).
bool ProfileDespikeBand(const ProfileViewCore& core, int x1, int y1, int x2, int y2,
                        DespikeBand& band);

// The reading under the cursor that Set flag marks, or -1 when there is none (spectrum
// mode, or the cursor outside the plotted stretch). The hover index counts from the plot's
// left end, where the oldest reading of the stretch stands.
int FlagReadingUnderCursor(const ProfileViewCore& core);

}  // namespace tarvex
