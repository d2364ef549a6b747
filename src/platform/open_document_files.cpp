/*
 * Keeps one process-wide list that pairs a document's identity with the file it was last noted
 * under, and tells whether a path leads to one of those files. Noting and forgetting change the
 * list under its mutex; lookups copy the paths out under the same mutex and compare them
 * afterwards. The refusal message and the proposed name are both built on that one lookup.
 */
#include "platform/open_document_files.h"

#include <mutex>
#include <utility>
#include <vector>

#include "platform/atomic_file.h"

namespace tarvex {
namespace {

struct OpenFiles {
    std::mutex lock;  // writers run on threads of their own too
    std::vector<std::pair<const void*, std::filesystem::path>> files;
};

OpenFiles& TheOpenFiles() {
    static OpenFiles open;
    return open;
}

void ForgetLocked(OpenFiles& open, const void* document) {
    // The pointer is only compared, never followed, so an entry can be removed while its document
    // is being destroyed.
    std::erase_if(open.files, [document](const auto& entry) { return entry.first == document; });
}

}  // namespace

void NoteOpenDocumentFile(const void* document, const std::string& file) {
    OpenFiles& open = TheOpenFiles();
    const std::scoped_lock hold(open.lock);
    // Dropping the former entry first keeps at most one entry per document, so a document given a
    // new name releases its old one.
    ForgetLocked(open, document);
    if (!file.empty()) open.files.emplace_back(document, file);
}

void ForgetOpenDocument(const void* document) {
    OpenFiles& open = TheOpenFiles();
    const std::scoped_lock hold(open.lock);
    ForgetLocked(open, document);
}

std::filesystem::path OpenDocumentFileAt(const std::filesystem::path& target, const void* saving) {
    if (target.empty()) return {};
    OpenFiles& open = TheOpenFiles();
    std::vector<std::filesystem::path> others;
    std::filesystem::path own;
    {
        const std::scoped_lock hold(open.lock);
        for (const auto& [document, file] : open.files) {
            if (document == saving)
                own = file;
            else
                others.push_back(file);
        }
    }
    // Compared outside the lock: the names are looked up on disk. A document's Save of its own
    // file goes ahead even where another document was read from that file too.
    if (!own.empty() && NamesSameFile(own, target)) return {};
    for (const std::filesystem::path& file : others)
        if (NamesSameFile(file, target)) return file;
    return {};
}

std::string OpenDocumentClash(const std::filesystem::path& target, const void* saving) {
    const std::filesystem::path file = OpenDocumentFileAt(target, saving);
    if (file.empty()) return {};
    return "The output file " + target.string() + " is the file of the open document " +
           file.string() + ".";
}

std::string ProposedOutputName(const std::string& name, const std::string& tag) {
    // No saving document is passed, so the file of the document being exported counts as taken
    // too.
    if (OpenDocumentFileAt(name).empty()) return name;
    for (int n = 1;; ++n) {
        std::string other = NumberedSibling(name, tag, n).string();
        // Only open documents are ruled out here; a proposed name may belong to a file that exists
        // on disk.
        if (OpenDocumentFileAt(other).empty()) return other;
    }
}

}  // namespace tarvex
