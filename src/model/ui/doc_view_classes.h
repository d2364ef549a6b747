// The five view classes of a survey document, as the document sees them: how to recognise
// each one, what to run on it after the data changed, and the template that makes new ones.
// Each view subsystem fills its entry at start-up; the document tests the classes in the
// order of ViewClass, so a view class derived from an earlier one takes the earlier branch.
#pragma once

#include <functional>

class wxDocTemplate;
class wxView;

namespace tarvex {

enum class ViewClass { Reading, Reading3D, BaseStation, Airborne, Map };
constexpr int kViewClassCount = 5;

struct ViewClassHooks {
    // True when the view is of this class (a dynamic_cast to the view class).
    std::function<bool(wxView*)> isA;
    // Recompute the view's ranges and layout after a data change, then redraw it.
    std::function<void(wxView*)> recompute;
    // Map views only: how many profiles the view's map-profile overlay holds; a map view is
    // recomputed only when it shows at least one.
    std::function<int(wxView*)> profileCount;
    // Map views only: drop the picture and redraw; recompute the layout.
    std::function<void(wxView*)> redraw;
    std::function<void(wxView*)> recalcLayout;
    // Map views only: save a KVR database; true when it was written, false when the user
    // cancelled or the export failed (and said why). The KVR export fills it.
    std::function<bool(wxView*)> saveKvrDatabase;
    // The application's template for new views of this class.
    wxDocTemplate* viewTemplate = nullptr;
};

ViewClassHooks& HooksOf(ViewClass viewClass);

// The class of a view by the tests above, in order; false when it is of none of them.
bool ClassOfView(wxView* view, ViewClass* viewClass);

}  // namespace tarvex
