/*
 * Hands the reading filters to the document command table, each as a command id, a menu place and
 * two lambdas: one runs the filter on a document, the other asks the matching Can function. The
 * lambdas just forward, so the filter code needs to know nothing of menus. Moving a registration
 * moves its menu item.
 */
#include "processing/ui/filter_menu_commands.h"

#include "gui/command_ids.h"
#include "model/document/survey_doc.h"
#include "model/ui/doc_commands.h"
#include "processing/filters/despike_setup.h"
#include "processing/filters/filter_commands.h"

namespace tarvex {
namespace {

// An item at the top of every document window's Filter menu, in the order registered.
std::vector<MenuPlace> FilterMenuItem(const char* text) {
    return {{slot::kFilter, kDocumentWindows, text}};
}

}  // namespace

void RegisterFilterMenuCommands() {
    // Neither lambda captures anything: the document arrives as an argument with each call, so one
    // registration serves every open document.
    RegisterDocCommand({cmd::kFilterDespike, FilterMenuItem("&Despike"),
                        [](SurveyDoc& doc) { OnFilterDespike(doc); },
                        [](const SurveyDoc& doc) { return CanFilterDespike(doc); }});
    RegisterDocCommand({cmd::kFilterInterpolateDropOuts,
                        FilterMenuItem("&Linearly Interpolate Drop Outs"),
                        [](SurveyDoc& doc) { OnInterpolateDropOuts(doc); },
                        [](const SurveyDoc& doc) { return CanInterpolateDropOuts(doc); }});
    RegisterDocCommand({cmd::kFilterRemoveDropOuts, FilterMenuItem("&Remove Drop Outs"),
                        [](SurveyDoc& doc) { OnRemoveDropOuts(doc); },
                        [](const SurveyDoc& doc) { return CanRemoveDropOuts(doc); }});
    RegisterDocCommand({cmd::kFilterSmoothDuplicateTimes,
                        FilterMenuItem("&Smooth All Readings with Duplicate Time"),
                        [](SurveyDoc& doc) { OnSmoothDuplicateTimes(doc); },
                        [](const SurveyDoc& doc) { return CanSmoothDuplicateTimes(doc); }});
    // The set-up dialog is the document's own, so a test's scripted document answers it.
    RegisterDocCommand({cmd::kFilterDespikeSetup, FilterMenuItem("Despike &Setup"),
                        [](SurveyDoc& doc) {
                            // The callback holds a reference to the document, so it must not be
                            // kept beyond the document's life. The dialog edits the setup it is
                            // handed in place.
                            OnDespikeSetup(doc, [&doc](DespikeSetup& setup) {
                                return doc.Ui().DespikeSetupDialog(setup);
                            });
                        },
                        [](const SurveyDoc& doc) { return CanDespikeSetup(doc); }});
}

}  // namespace tarvex
