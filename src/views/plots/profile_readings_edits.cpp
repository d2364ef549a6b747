/*
 * Derives what the readings edits need from a profile window's state: the positions and series
 * ends for the engine, the despike band of a dragged rectangle, and the reading a flag goes on.
 * ProfileDespikeBand builds on ProfileEditSetupOf, so the band and the engine share one set-up.
 */
#include "views/plots/profile_readings_edits.h"

#include <algorithm>

#include "views/plots/profile_view_core.h"

namespace tarvex {

ReadingsEditSetup ProfileEditSetupOf(const ProfileViewCore& core) {
    const int first = core.m_posFirst.m_nReadingIndex;  // copies: the records are packed
    const int second = core.m_posSecond.m_nReadingIndex;
    // A spectrum window's ends are frequency bins: its series reach over the positions' readings.
    if (core.m_bSpectrum)
        return ProfileEditSetup(first, second, std::max(std::min(first, second), 0),
                                std::max(first, second));
    return ProfileEditSetup(first, second, std::max(core.GetFirstIndex(), 0), core.GetLastIndex());
}

SmoothingState SmoothingStateOf(ProfileViewCore& core) {
    return {core.m_pSmoothSelect, core.m_ppPreview};
}

bool ProfileDespikeBand(const ProfileViewCore& core, int x1, int y1, int x2, int y2,
                        DespikeBand& band) {
    return DespikeBandFromRect(core.m_layout, core.GetFirstIndex(), core.GetLastIndex(), x1, y1, x2,
                               y2, ProfileEditSetupOf(core), band);
}

int FlagReadingUnderCursor(const ProfileViewCore& core) {
    if (core.m_bSpectrum) return -1;
    const int lo = std::max(core.GetFirstIndex(), 0);
    const int hi = std::max(core.GetLastIndex(), 0);
    const int hover = core.m_nHoverReading;
    if (hover < lo || hover > hi) return -1;
    // Hover indices run left to right and reading indices the other way, so the stretch is
    // mirrored: with 100 to 150 shown, hover 110 is reading 140.
    return lo + hi - hover;
}

}  // namespace tarvex
