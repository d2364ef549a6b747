/*
 * Shows the program's message requests as modal wxWidgets message boxes and turns the button
 * pressed back into the program's own answer. The request's buttons, icon and default answer
 * become style flags; button sets that wxWidgets lacks borrow a standard set under new labels. The
 * style, the labels and the translation of the result must therefore agree on which standard
 * button stands for which answer.
 */
#include "app/ui/wx_message_sink.h"

#include <wx/app.h>
#include <wx/msgdlg.h>
#include <wx/window.h>

namespace tarvex {
namespace {

long StyleFor(const MessageRequest& r) {
    long style = 0;
    switch (r.buttons) {
        case MsgButtons::Ok:
            style |= wxOK;
            break;
        case MsgButtons::OkCancel:
            style |= wxOK | wxCANCEL;
            break;
        case MsgButtons::YesNo:
            style |= wxYES_NO;
            break;
        case MsgButtons::YesNoCancel:
            style |= wxYES_NO | wxCANCEL;
            break;
        // wx has no Retry/Abort buttons: they are relabelled below.
        case MsgButtons::RetryCancel:
            style |= wxOK | wxCANCEL;
            break;
        case MsgButtons::AbortRetryIgnore:
            // Yes stands for Abort, No for Retry and Cancel for Ignore; the labels and the result
            // mapping in Show follow the same order.
            style |= wxYES_NO | wxCANCEL;
            break;
    }
    switch (r.icon) {
        case MsgIcon::None:
            style |= wxICON_NONE;
            break;
        case MsgIcon::Information:
            style |= wxICON_INFORMATION;
            break;
        case MsgIcon::Warning:
            style |= wxICON_WARNING;
            break;
        case MsgIcon::Stop:
            style |= wxICON_ERROR;
            break;
        case MsgIcon::Question:
            style |= wxICON_QUESTION;
            break;
    }
    switch (r.defaultAnswer) {
        case MsgAnswer::No:
            style |= wxNO_DEFAULT;
            break;
        case MsgAnswer::Cancel:
            style |= wxCANCEL_DEFAULT;
            break;
        // Ignore sits on the Cancel button, so making it the default means making Cancel the
        // default.
        case MsgAnswer::Ignore:
            style |= wxCANCEL_DEFAULT;
            break;
        default:
            break;
    }
    return style;
}

}  // namespace

MsgAnswer WxMessageSink::Show(const MessageRequest& r) {
    // With no application object or top window the box is shown without a parent.
    wxWindow* parent = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
    wxString caption = r.caption.empty() ? wxString("Tarvex") : wxString::FromUTF8(r.caption);
    wxMessageDialog dlg(parent, wxString::FromUTF8(r.text), caption, StyleFor(r));
    if (r.buttons == MsgButtons::RetryCancel) dlg.SetOKCancelLabels("&Retry", "&Cancel");
    if (r.buttons == MsgButtons::AbortRetryIgnore)
        dlg.SetYesNoCancelLabels("&Abort", "&Retry", "&Ignore");
    int result = dlg.ShowModal();
    // The relabelled sets are decoded first, because their ids have other meanings here: wxID_NO
    // is Retry in an Abort/Retry/Ignore box but No in the plain ones below.
    switch (r.buttons) {
        case MsgButtons::RetryCancel:
            return result == wxID_OK ? MsgAnswer::Retry : MsgAnswer::Cancel;
        case MsgButtons::AbortRetryIgnore:
            // Whatever is neither Yes nor No counts as Ignore, including a box dismissed with the
            // Cancel id.
            return result == wxID_YES  ? MsgAnswer::Abort
                   : result == wxID_NO ? MsgAnswer::Retry
                                       : MsgAnswer::Ignore;
        default:
            break;
    }
    switch (result) {
        case wxID_YES:
            return MsgAnswer::Yes;
        case wxID_NO:
            return MsgAnswer::No;
        case wxID_CANCEL:
            return MsgAnswer::Cancel;
        default:
            return MsgAnswer::Ok;
    }
}

}  // namespace tarvex
