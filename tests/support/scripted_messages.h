// A message sink for tests: records every message and answers from a script.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/message_box.h"

namespace tarvex::test {

class ScriptedMessages final : public IMessageSink {
public:
    // Installs itself for the lifetime of the object.
    ScriptedMessages();
    ~ScriptedMessages() override;

    // Answers to give, in order; once used up, each request gets its default answer.
    void Answer(MsgAnswer answer) { m_script.push_back(answer); }

    MsgAnswer Show(const MessageRequest& request) override;

    const std::vector<MessageRequest>& requests() const { return m_requests; }
    std::vector<std::string> texts() const;
    std::string last() const { return m_requests.empty() ? std::string() : m_requests.back().text; }
    bool Saw(const std::string& fragment) const;
    void Clear() { m_requests.clear(); }

private:
    std::deque<MsgAnswer> m_script;
    std::vector<MessageRequest> m_requests;
    IMessageSink* m_previous = nullptr;
};

}  // namespace tarvex::test
