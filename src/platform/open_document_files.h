// The files of the documents open in this process. No writer may take one of them as its
// output (an export, a converter, a wizard, a tool, a download): the window would go on
// showing the document while its file on disk became something else. The document model
// keeps this list as documents are named and closed, and the saving path (AtomicFile,
// SetAsideFile, OutputSet) asks it before anything is created, so no writer can leave it out.
// A document's own Save is the one writer that may replace its file: it names the document.
#pragma once

#include <filesystem>
#include <string>

namespace tarvex {

// `document` (any stable identity of it) now reads and saves `file`; an empty name forgets it.
void NoteOpenDocumentFile(const void* document, const std::string& file);
// The document closed.
void ForgetOpenDocument(const void* document);

// The file of an open document other than `saving` (the document whose own Save this is, or
// nullptr) that `target` leads to, compared by file identity; empty when there is none.
std::filesystem::path OpenDocumentFileAt(const std::filesystem::path& target,
                                         const void* saving = nullptr);
// Why `target` may not be written, naming both files ("" when it may): "The output file
// <target> is the file of the open document <file>."
std::string OpenDocumentClash(const std::filesystem::path& target, const void* saving = nullptr);

// A name a dialog proposes for an output (a remembered one or a made-up default): `name`, unless
// it is an open document's file; then the first free "<stem><tag><ext>", "<stem><tag>-2<ext>"...
// beside it. A file the user has open is never offered as the place to write.
std::string ProposedOutputName(const std::string& name, const std::string& tag = "-export");

}  // namespace tarvex
