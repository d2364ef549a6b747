// A document open on a file while this object lives, as the open documents' list sees it:
// for tests of writers that must not take an open document's file as their output.
#pragma once

#include <filesystem>

#include "platform/open_document_files.h"

namespace tarvex::test {

class OpenDocumentStandIn {
public:
    explicit OpenDocumentStandIn(const std::filesystem::path& file) {
        NoteOpenDocumentFile(this, file.string());
    }
    ~OpenDocumentStandIn() { ForgetOpenDocument(this); }
    OpenDocumentStandIn(const OpenDocumentStandIn&) = delete;
    OpenDocumentStandIn& operator=(const OpenDocumentStandIn&) = delete;

    const void* identity() const { return this; }
};

}  // namespace tarvex::test
