// "Linear transformation between flags 1 & 2" without its window: applies
// value := scale * value + offset * 1000 to the chosen channels between the first two user
// flags, keeps its own stack of applied transformations for Undo, and can make the result
// final. The window (views/plots/ui/dc_shift_dlg.h) only shows this.
#pragma once

#include <string>
#include <vector>

#include "model/document/filter_document.h"

namespace tarvex {

// The document's operation: transforms, sets the undo-available flag when a second flag
// closed the stretch, and marks the document modified whenever a value changed.
void TransformChannelsBetweenFlags(IFilterDocument& doc, double scale, double offset,
                                   const int* selected);

class ChannelShift {
public:
    ChannelShift(IFilterDocument* doc, std::vector<int> selected, double offset, double scale);

    // Fields as the window shows them (offset in displayed units).
    double offset;
    double scale;
    std::vector<int> selected;  // one switch per channel, read from the list before Apply

    // Apply: a zero scale first asks whether to go on (it cannot be undone and ends the
    // undo stack). False when nothing was done.
    bool Apply();
    // Takes back the last applied transformation, on the channels it was applied to.
    void Undo();
    void SetAcceptAsFinal(bool ticked);
    // Close (and Escape): with accept-as-final ticked the result becomes the document's
    // undo base, and the Edit menu can no longer undo it.
    void Close();

    int depth() const { return static_cast<int>(m_stack.size()); }
    bool acceptAsFinal() const { return m_acceptAsFinal; }
    bool ApplyEnabled() const { return m_applyEnabled; }
    bool UndoEnabled() const { return m_undoEnabled; }
    bool EditsEnabled() const { return m_editsEnabled; }
    bool ListEnabled() const { return m_listEnabled; }

private:
    struct Applied {
        double offset, scale;
        std::vector<int> selected;
    };
    void EnableAfterChange();

    IFilterDocument* m_doc;
    std::vector<Applied> m_stack;
    bool m_acceptAsFinal = false;
    bool m_applyEnabled = true;
    bool m_undoEnabled = false;
    bool m_editsEnabled = true;
    bool m_listEnabled = true;
};

}  // namespace tarvex
