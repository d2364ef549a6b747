// What the document keeps of its commands: the filters' flags, the enable rules of the Filter
// menu and the field-note export.
#include "model/containers/field_note_array.h"
#include "model/document/doc_services.h"
#include "model/document/survey_doc.h"

namespace tarvex {

int& SurveyDoc::Flag(FilterFlag flag) {
    switch (flag) {
        case FilterFlag::Despiked:
            return m_bDespiked;
        case FilterFlag::DropOutsRemoved:
            return m_bDropOutsRemoved;
        case FilterFlag::DropOutsInterpolated:
            return m_bDropOutsInterpolated;
        case FilterFlag::DuplicateTimesSmoothed:
            return m_bDuplicateTimesSmoothed;
        case FilterFlag::SplineSmoothed:
            break;
    }
    return m_bSplineSmoothed;
}

void SurveyDoc::OnExportFieldNotes() {
    if (Services().ExportFieldNotes) Services().ExportFieldNotes(*this);
}

bool SurveyDoc::CanExportFieldNotes() const {
    return m_pFieldNoteArray && m_pFieldNoteArray->GetLastIndex() >= 0;
}

}  // namespace tarvex
