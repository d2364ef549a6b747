/*
 * Keeps one entry of hooks per view class in a static table indexed by the enum value;
 * classification takes the first entry whose test accepts the view, skipping entries without a
 * test.
 */
#include "model/ui/doc_view_classes.h"

#include <array>

namespace tarvex {
namespace {

std::array<ViewClassHooks, kViewClassCount>& Table() {
    static std::array<ViewClassHooks, kViewClassCount> table;
    return table;
}

}  // namespace

ViewClassHooks& HooksOf(ViewClass viewClass) { return Table()[static_cast<int>(viewClass)]; }

bool ClassOfView(wxView* view, ViewClass* viewClass) {
    for (int i = 0; i < kViewClassCount; ++i) {
        const ViewClassHooks& hooks = Table()[i];
        if (hooks.isA && hooks.isA(view)) {
            *viewClass = static_cast<ViewClass>(i);
            return true;
        }
    }
    return false;
}

}  // namespace tarvex
