#include "platform/open_document_files.h"

#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "platform/atomic_file.h"
#include "platform/output_set.h"
#include "platform/set_aside_file.h"
#include "support/open_document_stand_in.h"
#include "support/temp_dir.h"

namespace tarvex {
namespace {

namespace fs = std::filesystem;
using test::OpenDocumentStandIn;
using test::TempDir;

// Each piece of the saving path, asked to write `target`: true when it would, else the
// message in `told`.
struct SavingPiece {
    const char* name;
    std::function<bool(const fs::path& target, std::string& told)> begins;
};

const SavingPiece kSavingPieces[] = {
    {"a save",
     [](const fs::path& target, std::string& told) {
         AtomicFile file(target);
         const bool opened = file.Open();
         told = file.errorText();
         return opened;
     }},
    {"a file another program writes",
     [](const fs::path& target, std::string& told) {
         SetAsideFile file(target);
         const bool setAside = file.SetAside();
         told = file.errorText();
         return setAside;
     }},
};

// The file of an open document is no writer's output, by any of its names, and the message
// names both; once the document closes, it may be written again.
TEST(OpenDocumentFiles, NoWriterTakesAnOpenDocumentsFile) {
    for (const SavingPiece& w : kSavingPieces) {
        for (const bool throughLink : {false, true}) {
            SCOPED_TRACE(std::string(w.name) + (throughLink ? ", through a link" : ""));
            TempDir dir;
            const fs::path file = dir.Write("survey.stn", "the survey\r\n");
            fs::path target = file;
            if (throughLink) {
                target = dir / "sub" / "out.dat";
                fs::create_directories(target.parent_path());
                fs::create_symlink(fs::path("..") / "survey.stn", target);
            }
            {
                const OpenDocumentStandIn document(file);
                const auto entries = dir.Entries();
                std::string told;
                EXPECT_FALSE(w.begins(target, told));
                EXPECT_EQ(told, "The output file " + target.string() +
                                    " is the file of the open document " + file.string() + ".");
                EXPECT_EQ(dir.Entries(), entries);
                EXPECT_EQ(TempDir::Read(file), "the survey\r\n");
            }
            std::string told;
            EXPECT_TRUE(w.begins(target, told)) << told;
        }
    }
}

// A name the document has given up (Save As to another name) is free; so is a name no
// document holds yet, even beside one that is open.
TEST(OpenDocumentFiles, OnlyTheNameADocumentHoldsNowIsRefused) {
    TempDir dir;
    const fs::path first = dir.Write("first.stn", "1\r\n");
    const fs::path second = dir / "second.stn";
    OpenDocumentStandIn document(first);
    NoteOpenDocumentFile(document.identity(), second.string());
    EXPECT_EQ(OpenDocumentClash(first), "");
    EXPECT_NE(OpenDocumentClash(second), "");
    EXPECT_EQ(OpenDocumentFileAt(dir / "." / "second.stn"), second);
    NoteOpenDocumentFile(document.identity(), "");
    EXPECT_EQ(OpenDocumentClash(second), "");
}

// The document's own Save, and an edit of the file in place, may replace its file, also
// where a second document was read from it; another document's Save may not.
TEST(OpenDocumentFiles, ADocumentsOwnSaveReplacesItsFile) {
    TempDir dir;
    const fs::path file = dir.Write("survey.stn", "old\r\n");
    const OpenDocumentStandIn document(file), twin(dir / "." / "survey.stn"),
        other(dir / "other.stn");
    struct Case {
        const char* what;
        std::function<void(AtomicFile&)> mark;
        bool allowed;
    };
    const Case cases[] = {
        {"its own Save", [&](AtomicFile& f) { f.SavesDocument(document.identity()); }, true},
        {"an edit in place", [](AtomicFile& f) { f.EditsInPlace(); }, true},
        {"another document's Save", [&](AtomicFile& f) { f.SavesDocument(other.identity()); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AtomicFile save(file);
        c.mark(save);
        ASSERT_EQ(save.Open(), c.allowed) << save.errorText();
        if (!c.allowed) continue;
        ASSERT_TRUE(save.Write(c.what) && save.Commit()) << save.errorText();
        EXPECT_EQ(TempDir::Read(file), c.what);
    }
}

// What a cut-short run keeps goes under a name no open document holds, even one whose file is
// gone from the disk: keeping it there would be refused, and what arrived lost.
TEST(OpenDocumentFiles, WhatARunKeepsBesideTakesNoOpenDocumentsName) {
    TempDir dir;
    const OpenDocumentStandIn kept(dir / "survey-cut-short.stn");
    EXPECT_EQ(CutShortName((dir / "survey.stn").string()),
              (dir / "survey-cut-short-2.stn").string());
}

}  // namespace
}  // namespace tarvex
