// The document's field notes, and its per-line geometry notes.
#pragma once

#include "model/containers/cursor_array.h"
#include "model/records/field_note.h"

namespace tarvex {

class TFieldNoteArray : public TCursorArray<TFieldNote> {};

}  // namespace tarvex
