// Help > "PDF manual" and "KVR manual" with a stub desktop opener on PATH: the document it
// is given, the command line on stderr, and the failure texts.
#include "app/manuals.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/scripted_messages.h"
#include "support/stub_program.h"
#include "support/temp_dir.h"

namespace tarvex {
namespace {

const char* const kProgramFailure =
    "Failed to start Acrobat Reader. Please check:\n\t1. Acrobat Reader is installed.\n\t2. File tarvex.pdf exists.";
const char* const kKvrFailure =
    "Failed to start Acrobat Reader. Please check:\n\t1. Acrobat Reader is installed.\n\t2. File kvrtools.pdf exists.";

class ManualLauncher : public ::testing::Test {
protected:
    ManualServices Services() {
        ManualServices services = DefaultManualServices();
        services.dataFolder = data.path();
        services.programName = "tarvex-field";  // named unlike "tarvex"
        return services;
    }
    std::vector<std::string> OpenerArguments() {
        std::ifstream in(bin / "args");
        std::vector<std::string> args;
        for (std::string line; std::getline(in, line);) args.push_back(line);
        return args;
    }

    test::TempDir data, bin;
    test::ScriptedMessages messages;
};

TEST_F(ManualLauncher, TheProgramManualIsNamedLikeTheProgram) {
    data.Write("tarvex.pdf", "%PDF");
    data.Write("tarvex-field.pdf", "%PDF");
    test::StubProgramOnPath opener(bin.path(), "xdg-open", test::RecordingScript(bin / "args", 0));
    EXPECT_TRUE(OpenManual(Manual::Program, Services()));
    EXPECT_EQ(OpenerArguments(), (std::vector<std::string>{(data / "tarvex-field.pdf").string()}));
    EXPECT_TRUE(messages.texts().empty());
}

TEST_F(ManualLauncher, TheKvrManualWritesTheCommandLineToStderr) {
    data.Write("kvrtools.pdf", "%PDF");
    test::StubProgramOnPath opener(bin.path(), "xdg-open", test::RecordingScript(bin / "args", 0));
    ::testing::internal::CaptureStderr();
    const bool opened = OpenManual(Manual::Kvr, Services());
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(opened);
    EXPECT_EQ(err, "\"" + (bin / "xdg-open").string() + "\" \"" + (data / "kvrtools.pdf").string() + "\"\n");
    EXPECT_EQ(OpenerArguments(), (std::vector<std::string>{(data / "kvrtools.pdf").string()}));
}

TEST_F(ManualLauncher, EveryFailureShowsTheManualsOwnText) {
    struct Case {
        const char* name;
        Manual manual;
        std::vector<const char*> files;  // in the data folder
        int openerExit;                  // -1: no opener at all
        const char* text;
    };
    const Case cases[] = {
        {"no manual", Manual::Program, {}, 0, kProgramFailure},
        {"only the looked-up name", Manual::Program, {"tarvex.pdf"}, 0, kProgramFailure},
        {"no opener", Manual::Kvr, {"kvrtools.pdf"}, -1, kKvrFailure},
        {"opener fails", Manual::Kvr, {"kvrtools.pdf"}, 3, kKvrFailure},
        {"no kvr manual", Manual::Kvr, {"tarvex.pdf"}, 0, kKvrFailure},
    };
    for (const Case& c : cases) {
        test::TempDir folder;
        ManualServices services = Services();
        services.dataFolder = folder.path();
        for (const char* file : c.files) folder.Write(file, "%PDF");
        std::unique_ptr<test::StubProgramOnPath> opener;
        if (c.openerExit >= 0)
            opener = std::make_unique<test::StubProgramOnPath>(bin.path(), "xdg-open",
                                                               test::RecordingScript(bin / "args", c.openerExit));
        else
            services.findOpener = [] { return std::filesystem::path(); };
        messages.Clear();
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(OpenManual(c.manual, services)) << c.name;
        ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(messages.texts(), (std::vector<std::string>{c.text})) << c.name;
    }
}

}  // namespace
}  // namespace tarvex
