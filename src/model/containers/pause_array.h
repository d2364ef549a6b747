// The document's pauses and markers.
#pragma once

#include "model/containers/cursor_array.h"
#include "model/records/pause.h"

namespace tarvex {

class TPauseArray : public TCursorArray<TPause> {};

}  // namespace tarvex
