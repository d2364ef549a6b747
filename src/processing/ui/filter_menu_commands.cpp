#include "processing/ui/filter_menu_commands.h"

#include "gui/command_ids.h"
#include "model/document/doc_commands.h"
#include "model/document/survey_doc.h"
#include "processing/filters/despike_setup.h"
#include "processing/filters/filter_commands.h"

namespace tarvex {

void RegisterFilterMenuCommands() {
    RegisterDocCommand(cmd::kFilterDespike, {[](SurveyDoc& doc) { OnFilterDespike(doc); },
                                             [](const SurveyDoc& doc) { return doc.CanDespike(); }});
    RegisterDocCommand(cmd::kFilterRemoveDropOuts,
                       {[](SurveyDoc& doc) { OnRemoveDropOuts(doc); },
                        [](const SurveyDoc& doc) { return doc.CanRemoveDropOuts(); }});
    RegisterDocCommand(cmd::kFilterInterpolateDropOuts,
                       {[](SurveyDoc& doc) { OnInterpolateDropOuts(doc); },
                        [](const SurveyDoc& doc) { return doc.CanInterpolateDropOuts(); }});
    // The set-up dialog is the document's own, so a test's scripted document answers it.
    RegisterDocCommand(cmd::kFilterDespikeSetup,
                       {[](SurveyDoc& doc) {
                            OnDespikeSetup(doc, [&doc](DespikeSetup& setup) {
                                return doc.Ui().DespikeSetupDialog(setup);
                            });
                        },
                        [](const SurveyDoc& doc) { return doc.CanDespikeSetup(); }});
    RegisterDocCommand(cmd::kFilterSmoothDuplicateTimes,
                       {[](SurveyDoc& doc) { OnSmoothDuplicateTimes(doc); },
                        [](const SurveyDoc& doc) { return doc.CanSmoothDuplicateTimes(); }});
}

}  // namespace tarvex
