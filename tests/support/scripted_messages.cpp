/*
 * Takes over as message sink and puts back the one it found, so nested instances must end in
 * reverse order. Each request is recorded before it is answered.
 */
#include "support/scripted_messages.h"

namespace tarvex::test {

ScriptedMessages::ScriptedMessages() { m_previous = SetMessageSink(this); }

ScriptedMessages::~ScriptedMessages() { SetMessageSink(m_previous); }

MsgAnswer ScriptedMessages::Show(const MessageRequest& request) {
    m_requests.push_back(request);
    if (m_script.empty()) return request.defaultAnswer;
    MsgAnswer answer = m_script.front();
    m_script.pop_front();
    return answer;
}

std::vector<std::string> ScriptedMessages::texts() const {
    std::vector<std::string> out;
    for (const auto& r : m_requests) out.push_back(r.text);
    return out;
}

// The match is case-sensitive and within one message's text.
bool ScriptedMessages::Saw(const std::string& fragment) const {
    for (const auto& r : m_requests)
        if (r.text.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace tarvex::test
