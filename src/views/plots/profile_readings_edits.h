// The readings edits the profile window makes on its document: the reading a user flag goes
// on, and the scaling of one channel over the window's stretch. Both work without a window
// system; the view shows the dialogs and repaints.
#pragma once

#include <string>
#include <vector>

namespace tarvex {

class ProfileViewCore;
class SurveyDoc;

// The names of the document's channels, one per channel it holds.
std::vector<std::string> ChannelNamesOf(const SurveyDoc& doc);

// The channel a one-channel command offers first: the first plotted one, else channel 0.
int FirstPlottedChannel(const std::vector<int>& plotted);

// The reading under the cursor that Set flag marks, or -1 when there is none (spectrum
// mode, or the cursor outside the plotted stretch). The hover index counts from the plot's
// left end, where the oldest reading of the stretch stands.
int FlagReadingUnderCursor(const ProfileViewCore& core);

// The undo text of a channel scaling.
std::string ScalingUndoText(const std::string& channelName);

// value := value * scale + bias * 1000 for the channel over readings first..last (the two
// ends in either order, cut to the readings that exist), flagged values included. An undo
// copy of the readings is kept first, even when nothing would change, and the document is
// marked modified. Returns the number of readings changed.
int ScaleChannelReadings(SurveyDoc& doc, int channel, double scale, double bias, int first, int last);

}  // namespace tarvex
