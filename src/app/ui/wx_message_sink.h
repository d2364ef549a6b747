// Shows the core's messages and questions as modal wx dialogs.
#pragma once

#include "platform/message_box.h"

namespace tarvex {

class WxMessageSink final : public IMessageSink {
public:
    MsgAnswer Show(const MessageRequest& request) override;
};

}  // namespace tarvex
