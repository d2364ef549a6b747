/*
 * Asks for consent to filtering through one process-wide flag shared by both wordings, so an
 * answer to either silences the other until the flag is reset.
 */
#include "processing/filters/filter_question.h"

#include "platform/message_box.h"

namespace tarvex {
namespace {
bool g_bFilteringQuestionAsked = false;
}

bool ConfirmFilteringOncePerRun(FilterQuestionText text) {
    if (g_bFilteringQuestionAsked) return true;
    g_bFilteringQuestionAsked = true;
    const char* question = text == FilterQuestionText::Menu
                               ? "Filtering  processing will apply all readings. Continue?"
                               : "Filtering processing will apply all readings. Continue?";
    // Any answer other than Yes stops this filtering.
    return ShowMessage(question, MsgIcon::Information, MsgButtons::YesNo, MsgAnswer::Yes) ==
           MsgAnswer::Yes;
}

void ResetFilteringQuestion() { g_bFilteringQuestionAsked = false; }

}  // namespace tarvex
