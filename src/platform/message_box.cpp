/*
 * Passes messages from core code to whichever sink is installed, with a stderr sink as the
 * fallback. ShowMessage builds the request, makes sure its default answer is one of the offered
 * buttons and returns what the sink answers. The current sink is a plain global pointer, read and
 * replaced without a lock.
 */
#include "platform/message_box.h"

#include <cstdio>

namespace tarvex {
namespace {

class StderrSink final : public IMessageSink {
public:
    MsgAnswer Show(const MessageRequest& request) override {
        std::fprintf(stderr, "%s\n", request.text.c_str());
        return request.defaultAnswer;
    }
};

StderrSink g_stderrSink;
IMessageSink* g_sink = &g_stderrSink;

bool Offers(MsgButtons buttons, MsgAnswer answer) {
    switch (buttons) {
        case MsgButtons::Ok:
            return answer == MsgAnswer::Ok;
        case MsgButtons::OkCancel:
            return answer == MsgAnswer::Ok || answer == MsgAnswer::Cancel;
        case MsgButtons::YesNo:
            return answer == MsgAnswer::Yes || answer == MsgAnswer::No;
        case MsgButtons::YesNoCancel:
            return answer == MsgAnswer::Yes || answer == MsgAnswer::No ||
                   answer == MsgAnswer::Cancel;
        case MsgButtons::RetryCancel:
            return answer == MsgAnswer::Retry || answer == MsgAnswer::Cancel;
        case MsgButtons::AbortRetryIgnore:
            return answer == MsgAnswer::Abort || answer == MsgAnswer::Retry ||
                   answer == MsgAnswer::Ignore;
    }
    return false;
}

}  // namespace

MsgAnswer FirstAnswer(MsgButtons buttons) {
    switch (buttons) {
        case MsgButtons::Ok:
        case MsgButtons::OkCancel:
            return MsgAnswer::Ok;
        case MsgButtons::YesNo:
        case MsgButtons::YesNoCancel:
            return MsgAnswer::Yes;
        case MsgButtons::RetryCancel:
            return MsgAnswer::Retry;
        case MsgButtons::AbortRetryIgnore:
            return MsgAnswer::Abort;
    }
    return MsgAnswer::Ok;
}

// The sink is not owned: it must stay alive until it is replaced. Passing the returned pointer
// back in restores the previous sink.
IMessageSink* SetMessageSink(IMessageSink* sink) {
    IMessageSink* old = g_sink;
    g_sink = sink ? sink : &g_stderrSink;
    return old;
}

// Requests shown directly through this reference skip the check of the default answer that
// ShowMessage makes.
IMessageSink& MessageSink() { return *g_sink; }

MsgAnswer ShowMessage(const std::string& text, MsgIcon icon, MsgButtons buttons,
                      MsgAnswer defaultAnswer) {
    MessageRequest request;
    request.text = text;
    request.icon = icon;
    request.buttons = buttons;
    // With YesNo and the parameter's own default Ok, which is no button there, the request gets
    // Yes.
    request.defaultAnswer = Offers(buttons, defaultAnswer) ? defaultAnswer : FirstAnswer(buttons);
    return g_sink->Show(request);
}

}  // namespace tarvex
