// The Filter menu and the other commands that live on the document.
#include "model/containers/field_note_array.h"
#include "model/document/doc_services.h"
#include "model/document/survey_doc.h"
#include "processing/filters/despike_setup.h"
#include "processing/filters/filter_commands.h"

namespace tarvex {

int& SurveyDoc::Flag(FilterFlag flag) {
    switch (flag) {
        case FilterFlag::Despiked: return m_bDespiked;
        case FilterFlag::DropOutsRemoved: return m_bDropOutsRemoved;
        case FilterFlag::DropOutsInterpolated: return m_bDropOutsInterpolated;
        case FilterFlag::DuplicateTimesSmoothed: return m_bDuplicateTimesSmoothed;
        case FilterFlag::SplineSmoothed: break;
    }
    return m_bSplineSmoothed;
}

int SurveyDoc::Despike() { return m_pReadingArray ? tarvex::Despike(*this) : 0; }
void SurveyDoc::OnFilterDespike() { tarvex::OnFilterDespike(*this); }
void SurveyDoc::OnRemoveDropOuts() { tarvex::OnRemoveDropOuts(*this); }
void SurveyDoc::OnInterpolateDropOuts() { tarvex::OnInterpolateDropOuts(*this); }
void SurveyDoc::OnSmoothDuplicateTimes() { tarvex::OnSmoothDuplicateTimes(*this); }

void SurveyDoc::OnDespikeSetup() {
    tarvex::OnDespikeSetup(*this, [this](DespikeSetup& setup) {
        return Ui().DespikeSetupDialog(setup);
    });
}

void SurveyDoc::OnExportFieldNotes() {
    if (Services().ExportFieldNotes) Services().ExportFieldNotes(*this);
}

// GPS tracks and other auxiliary geographic data take no reading filters.
bool SurveyDoc::CanDespikeSetup() const { return !(m_bNoSavePrompt && m_bGeographic); }
bool SurveyDoc::CanDespike() const { return CanDespikeSetup() && !m_bDespiked; }
bool SurveyDoc::CanRemoveDropOuts() const { return CanDespikeSetup() && !m_bDropOutsRemoved; }
bool SurveyDoc::CanInterpolateDropOuts() const {
    return CanDespikeSetup() && !m_bDropOutsInterpolated && !m_bDropOutsRemoved;
}
bool SurveyDoc::CanSmoothDuplicateTimes() const { return !m_bDuplicateTimesSmoothed; }
bool SurveyDoc::CanExportFieldNotes() const {
    return m_pFieldNoteArray && m_pFieldNoteArray->GetLastIndex() >= 0;
}

}  // namespace tarvex
