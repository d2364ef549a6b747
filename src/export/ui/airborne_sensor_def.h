// "Export Setting": the multi-channel export dialog. The user picks the fields, the file
// format and the output file (or folder); "Export Now" checks the choice, writes it into
// the documents and ends the dialog with kExportNow.
#pragma once

#include <string>
#include <vector>

#include <wx/dialog.h>

#include "export/channels/airborne_sensor_def_model.h"
#include "export/channels/export_channels_command.h"

class wxCheckBox;
class wxChoice;
class wxListBox;
class wxStaticText;
class wxTextCtrl;

namespace tarvex {

class SurveyDoc;

class CAirborneSensorDef : public wxDialog {
public:
    static constexpr int kExportNow = 1240;
    static constexpr int kIdFields = 1233;
    static constexpr int kIdFileName = 1235;
    static constexpr int kIdBrowse = 1236;
    static constexpr int kIdFormat = 1237;
    static constexpr int kIdSeparate = 1241;
    static constexpr int kIdWarning = 1221;
    static constexpr int kIdFlaggedOnly = 1497;
    static constexpr int kIdSerialMode = 1536;

    struct Setup {
        int format = 0;  // the stored number (export_format.h)
        bool coordinatePairs = false;
        int serialMode = 0;
        bool showSerial = false;
        std::string fileName;
        int separate = 0;
        int flaggedOnly = 0;
    };

    CAirborneSensorDef(wxWindow* parent, SurveyDoc& doc, const Setup& setup);

    // False when the dialog must not be shown (the set's refusal has been reported).
    bool Ready() const { return m_ready; }
    const TChannelExportChoice& choice() const { return m_choice; }
    AirborneSensorDefModel& model() { return m_model; }
    wxListBox* fields() const { return m_fields; }

private:
    // The line of the format choice chosen.
    const ChannelFormatChoice& Chosen() const;
    void ApplyEnablingRule();
    void OnFormat(wxCommandEvent& event);
    void OnSeparate(wxCommandEvent& event);
    void OnBrowse(wxCommandEvent& event);
    void OnExportNow(wxCommandEvent& event);

    AirborneSensorDefModel m_model;
    TChannelExportChoice m_choice;
    bool m_ready = false;
    bool m_confirmed = false;
    bool m_settingName = false;
    wxChoice* m_format = nullptr;
    std::vector<ChannelFormatChoice> m_formats;  // the lines of m_format
    wxListBox* m_fields = nullptr;
    wxTextCtrl* m_fileName = nullptr;
    wxCheckBox* m_separate = nullptr;
    wxCheckBox* m_flaggedOnly = nullptr;
    wxChoice* m_serialMode = nullptr;
};

}  // namespace tarvex
