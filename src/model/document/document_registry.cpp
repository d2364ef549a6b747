/*
 * Keeps plain, non-owning document pointers in one list, in registration order.
 */
#include "model/document/document_registry.h"

#include <algorithm>

#include "model/document/survey_doc.h"

namespace tarvex {
namespace {

std::vector<SurveyDoc*>& Documents() {
    static std::vector<SurveyDoc*> documents;
    return documents;
}

}  // namespace

void RegisterDocument(SurveyDoc* doc) { Documents().push_back(doc); }

void UnregisterDocument(SurveyDoc* doc) {
    auto& docs = Documents();
    // Keeps the others' order; an unregistered pointer changes nothing.
    docs.erase(std::remove(docs.begin(), docs.end(), doc), docs.end());
}

// This is the live list, not a copy: registering or unregistering during a loop over it
// invalidates the iterators.
const std::vector<SurveyDoc*>& AllDocuments() { return Documents(); }

SurveyDoc* FindGpsDocument() {
    for (SurveyDoc* doc : Documents())
        if (doc->m_bGeographic && doc->m_bNoSavePrompt) return doc;
    return nullptr;
}

}  // namespace tarvex
