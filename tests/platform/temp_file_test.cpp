/*
 * Creates temporary files inside a private TMPDIR and checks what each lifetime leaves there, and
 * that a failed creation is reported through ok() and errorText().
 */
#include "platform/temp_file.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace tarvex {
namespace {

using test::TempDir;

TEST(TempFile, LifetimesDecideWhatStaysInTmpdir) {
    TempDir tmp(/*pointTmpdir=*/true);
    // Counted before either file exists, so an equal count after the block shows that both
    // descriptors were closed.
    int fdsBefore = test::OpenDescriptorCount();
    {
        auto gone = TempFile::Create("TV", TempFile::Lifetime::DeleteOnClose);
        ASSERT_TRUE(gone.ok()) << gone.errorText();
        EXPECT_EQ(::write(gone.fd(), "abc", 3), 3);
        EXPECT_TRUE(tmp.Entries().empty());  // unlinked at once

        auto named = TempFile::Create("serdata", TempFile::Lifetime::RemoveOnDestroy);
        ASSERT_TRUE(named.ok());
        ASSERT_EQ(tmp.Entries().size(), 1u);
        EXPECT_EQ(tmp.Entries()[0].rfind("serdata", 0), 0u);
    }
    EXPECT_TRUE(tmp.Entries().empty());
    EXPECT_EQ(test::OpenDescriptorCount(), fdsBefore);

    std::string kept;
    {
        auto keep = TempFile::Create("tvxbabel", TempFile::Lifetime::Keep);
        // The path outlives the object: the file must still exist after the destructor has run.
        kept = keep.Release();
    }
    EXPECT_TRUE(std::filesystem::exists(kept));
}

TEST(TempFile, MissingTmpdirGivesAReasonNotACrash) {
    TempDir tmp(true);
    ::setenv("TMPDIR", (tmp.path() / "missing").c_str(), 1);
    // The directory named by TMPDIR does not exist, and the reason must name it.
    auto file = TempFile::Create("TV", TempFile::Lifetime::DeleteOnClose);
    EXPECT_FALSE(file.ok());
    EXPECT_NE(file.errorText().find("missing"), std::string::npos);
}

}  // namespace
}  // namespace tarvex
