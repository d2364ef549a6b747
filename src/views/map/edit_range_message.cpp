/*
 * Shows the shared range text as a warning message box.
 */
#include "views/map/edit_range_message.h"

#include "platform/message_box.h"

namespace tarvex {

void ShowEditRangeExceeded() { ShowMessage(kEditRangeMessage, MsgIcon::Warning); }

}  // namespace tarvex
