// Help > "PDF manual" and "KVR manual" with a stub desktop opener on PATH: the document it
// is given, the command line on stderr, and the failure texts.
#include "app/manuals.h"

#include <fstream>

#include <gtest/gtest.h>

#include "support/scripted_messages.h"
#include "support/stub_program.h"
#include "support/temp_dir.h"

namespace tarvex {
namespace {

const char* const kKvrFailure =
    "Failed to start Acrobat Reader. Please check:\n\t1. Acrobat Reader is installed.\n\t2. File "
    "kvrtools.pdf exists.";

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
    EXPECT_EQ(err, "\"" + (bin / "xdg-open").string() + "\" \"" + (data / "kvrtools.pdf").string() +
                       "\"\n");
    EXPECT_EQ(OpenerArguments(), (std::vector<std::string>{(data / "kvrtools.pdf").string()}));
}

// A manual that is not in the data folder is reported as not installed (naming the file
// and the folder); only a reader that is missing or fails gets the reader's failure text.
TEST_F(ManualLauncher, EveryFailureSaysWhatIsMissing) {
    struct Case {
        const char* name;
        Manual manual;
        std::vector<const char*> files;  // in the data folder
        int openerExit;                  // -1: no opener at all
        const char* text;                // the reader's failure text, or null
        const char* missing;             // else: the manual file reported as not installed
    };
    const Case cases[] = {
        {"no manual", Manual::Program, {}, 0, nullptr, "tarvex-field.pdf"},
        {"only the looked-up name",
         Manual::Program,
         {"tarvex.pdf"},
         0,
         nullptr,
         "tarvex-field.pdf"},
        {"only the program's name",
         Manual::Program,
         {"tarvex-field.pdf"},
         0,
         nullptr,
         "tarvex.pdf"},
        {"no opener", Manual::Kvr, {"kvrtools.pdf"}, -1, kKvrFailure, nullptr},
        {"opener fails", Manual::Kvr, {"kvrtools.pdf"}, 3, kKvrFailure, nullptr},
        {"no opener, no manual", Manual::Program, {}, -1, nullptr, "tarvex-field.pdf"},
        {"no kvr manual", Manual::Kvr, {"tarvex.pdf"}, 0, nullptr, "kvrtools.pdf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir folder;
        ManualServices services = Services();
        services.dataFolder = folder.path();
        for (const char* file : c.files) folder.Write(file, "%PDF");
        std::unique_ptr<test::StubProgramOnPath> opener;
        if (c.openerExit >= 0)
            opener = std::make_unique<test::StubProgramOnPath>(
                bin.path(), "xdg-open", test::RecordingScript(bin / "args", c.openerExit));
        else
            services.findOpener = [] { return std::filesystem::path(); };
        messages.Clear();
        std::filesystem::remove(bin / "args");
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(OpenManual(c.manual, services));
        ::testing::internal::GetCapturedStderr();
        const std::string expected =
            c.text ? std::string(c.text)
                   : std::string(c.manual == Manual::Kvr ? "The KVR manual" : "The PDF manual") +
                         " is not installed: " + c.missing + " is not in " +
                         folder.path().string() + ".";
        EXPECT_EQ(messages.texts(), (std::vector<std::string>{expected}));
        if (c.missing) {
            EXPECT_FALSE(std::filesystem::exists(bin / "args")) << "no reader was started";
        }
    }
}

}  // namespace
}  // namespace tarvex
