// The one way core code talks to the user: a modal message or question.
// The desktop program installs a sink that shows a dialog; the console program and
// tests install their own. Core code never includes a GUI header to ask something.
#pragma once

#include <string>

namespace tarvex {

enum class MsgIcon { None, Information, Warning, Stop, Question };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class MsgAnswer { Ok, Cancel, Yes, No, Retry, Abort, Ignore };

struct MessageRequest {
    std::string text;
    std::string caption;  // empty: the program's name
    MsgIcon icon = MsgIcon::None;
    MsgButtons buttons = MsgButtons::Ok;
    MsgAnswer defaultAnswer = MsgAnswer::Ok;  // the button that has the focus
};

class IMessageSink {
public:
    virtual ~IMessageSink() = default;
    virtual MsgAnswer Show(const MessageRequest& request) = 0;
};

// Installs a sink for the whole process; nullptr restores the default, which writes the
// text to stderr and answers with the default button. Returns the sink it replaced.
IMessageSink* SetMessageSink(IMessageSink* sink);
IMessageSink& MessageSink();

MsgAnswer ShowMessage(const std::string& text, MsgIcon icon = MsgIcon::None,
                      MsgButtons buttons = MsgButtons::Ok, MsgAnswer defaultAnswer = MsgAnswer::Ok);

// The default answer when a request names none of its buttons: the first button.
MsgAnswer FirstAnswer(MsgButtons buttons);

}  // namespace tarvex
