#include "processing/transforms/channel_shift.h"

#include "platform/message_box.h"
#include "processing/transforms/transform_channels_between_flags.h"

namespace tarvex {

void TransformChannelsBetweenFlags(IFilterDocument& doc, double scale, double offset,
                                   const int* selected) {
    const FlagTransformResult result =
        TransformChannelsBetweenFlags(doc.ReadingArray(), doc.ChannelCount(), scale, offset,
                                      selected, doc.HoldsMissingValueMarks());
    if (result.reachedSecondFlag) doc.UndoAvailable() = 1;
    // Also without a second flag: a changed value must never be lost without a save prompt.
    if (result.changed) doc.SetModifiedFlag();
}

ChannelShift::ChannelShift(IFilterDocument* doc, std::vector<int> selectedChannels,
                           double offsetShown, double scaleShown)
    : offset(offsetShown), scale(scaleShown), selected(std::move(selectedChannels)), m_doc(doc) {}

void ChannelShift::EnableAfterChange() {
    m_undoEnabled = !m_stack.empty();
    m_listEnabled = m_stack.empty();
}

bool ChannelShift::Apply() {
    if (!m_doc) return false;
    // Yes cannot be taken back: Return must not be enough to give it.
    if (scale == 0.0 &&
        ShowMessage("Scale factor is 0. Can not undo this operation. Proceed?", MsgIcon::Question,
                    MsgButtons::YesNo, MsgAnswer::No) != MsgAnswer::Yes)
        return false;
    selected.resize(static_cast<std::size_t>(m_doc->ChannelCount() > 0 ? m_doc->ChannelCount() : 0),
                    0);
    TransformChannelsBetweenFlags(*m_doc, scale, offset, selected.data());
    m_doc->RefreshAllViews();
    if (scale == 0.0)
        m_stack.clear();  // nothing before a zero scale can be taken back
    else
        m_stack.push_back({offset, scale, selected});
    EnableAfterChange();
    return true;
}

void ChannelShift::Undo() {
    if (!m_doc || m_stack.empty()) return;
    const Applied top = m_stack.back();
    // The inverse goes to the channels the transformation was applied to, even if the
    // list has been changed since.
    TransformChannelsBetweenFlags(*m_doc, 1.0 / top.scale, -top.offset / top.scale,
                                  top.selected.data());
    m_doc->RefreshAllViews();
    m_stack.pop_back();
    EnableAfterChange();
}

void ChannelShift::SetAcceptAsFinal(bool ticked) {
    m_acceptAsFinal = ticked;
    m_applyEnabled = m_undoEnabled = m_editsEnabled = m_listEnabled = !ticked;
}

void ChannelShift::Close() {
    if (!m_acceptAsFinal || !m_doc) return;
    m_doc->SaveUndo("", kUndoReadings);
    m_doc->UndoAvailable() = 0;
    m_doc->Flag(FilterFlag::Despiked) = 0;
}

}  // namespace tarvex
