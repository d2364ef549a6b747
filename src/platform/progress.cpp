/*
 * Puts a yes/no question behind the cancel poll and lets a silent progress press Cancel at a
 * chosen poll.
 */
#include "platform/progress.h"

#include "platform/message_box.h"

namespace tarvex {

bool ConfirmCancel() {
    return ShowMessage("Are you sure you want to Cancel?", MsgIcon::Question, MsgButtons::YesNo,
                       MsgAnswer::Yes) == MsgAnswer::Yes;
}

// The poll has already consumed the press, so after a No the work goes on until a new press.
bool IProgress::CancelAsked() { return CheckCancel() && ConfirmCancel(); }

int SilentProgress::SetRange(int lower, int upper) {
    m_state.SetRange(lower, upper);
    return 1;
}

bool SilentProgress::CheckCancel() {
    ++m_polls;
    // Equality makes the planned press fire once; a poll number already passed never fires.
    if (m_cancelAtPoll > 0 && m_polls == m_cancelAtPoll) m_cancel.Press();
    return m_cancel.Consume();
}

}  // namespace tarvex
