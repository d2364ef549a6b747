// The registries take each format and importer once: the same unit registered again is
// allowed, a different one under a name, [File] Type or place already taken is refused at
// once, naming what holds it.
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "app/open/program_formats.h"
#include "model/document/importer_registry.h"
#include "model/open/format_registry.h"

namespace tarvex {
namespace {

// Builds a separate registry for each caller, so a test can add to its own copy without touching
// another's. Each format is moved out of the list ProgramFormats() hands back, and that list is
// not read again after the loop.
FormatRegistry RegistryOfTheProgram() {
    FormatRegistry registry;
    for (FileFormat& format : ProgramFormats()) registry.Add(std::move(format));
    return registry;
}

// A format of its own: the next free [File] Type, a list place and a cascade step after the
// program's, whatever formats the program has.
FileFormat GaugeFormat(const FormatRegistry& program) {
    // The stored type, list place and cascade place are worked out from the given registry rather
    // than written as fixed numbers. The format therefore clashes with nothing until a case
    // changes one field, and that field is then the one cause of the refusal.
    FileFormat f;
    f.key = "test-tide";
    f.name = "Tide gauge";
    f.filters = {{"test-tide", program.NextFreeStoredType(),
                  program.FilterLines().back()->listPlace + 100, "Tide Gauge Logs (*.tid)", "*.tid",
                  true}};
    f.cascade = {{program.Cascade().back().step->place + 100, "Tide gauge", {}, {}}};
    return f;
}

// Takes the format by value, so the caller's copy is still whole after the move into Add. An empty
// result means the format was accepted and now stands in the registry. Only std::invalid_argument
// counts as a refusal; another exception passes through and fails the test.
std::string RefusalOf(FormatRegistry& registry, FileFormat format) {
    try {
        registry.Add(std::move(format));
    } catch (const std::invalid_argument& e) {
        return e.what();
    }
    return {};
}

TEST(RegistryClash, TheSameFormatsRegisteredAgainStayWhereTheyStand) {
    FormatRegistry registry = RegistryOfTheProgram();
    // Both figures are noted before the second round: a repeated format that was stored twice
    // would raise the line count, and one given a new number would move the next free type.
    const size_t lines = registry.FilterLines().size();
    const int nextFree = registry.NextFreeStoredType();
    for (FileFormat& format : ProgramFormats()) EXPECT_NO_THROW(registry.Add(std::move(format)));
    EXPECT_EQ(registry.FilterLines().size(), lines);
    EXPECT_EQ(registry.NextFreeStoredType(), nextFree);
}

TEST(RegistryClash, ANameNumberOrPlaceTakenIsRefusedNamingTheHolder) {
    const FormatRegistry program = RegistryOfTheProgram();
    const size_t programLines = program.FilterLines().size();
    const std::string nextFree = std::to_string(program.NextFreeStoredType());
    // Needed for the case where the format clashes with itself. Its first line already holds the
    // next free number, so the message has to propose the one after it.
    const std::string afterIt = std::to_string(program.NextFreeStoredType() + 1);
    const struct {
        const char* what;
        void (*change)(FileFormat&);
        std::string said;
    } cases[] = {
        {"key of another format", [](FileFormat& f) { f.key = "xyz"; },
         "file format \"xyz\": the key is taken by another format"},
        {"line key", [](FileFormat& f) { f.filters[0].key = "csv"; },
         "line key \"csv\" is taken by the line \"csv\" of format \"xyz\""},
        {"[File] Type", [](FileFormat& f) { f.filters[0].storedType = 7; },
         "[File] Type 7 is taken by the line \"gssi-profiler\" of format \"gssi-profiler\"; "
         "the next free [File] Type is " +
             nextFree},
        {"list place", [](FileFormat& f) { f.filters[0].listPlace = 1400; },
         "list place 1400 is taken by the line \"csv\""},
        {"cascade place", [](FileFormat& f) { f.cascade[0].place = 700; },
         "cascade place 700 is taken by the step \"XYZ\" of format \"xyz\""},
        {"last resort", [](FileFormat& f) { f.lastResort = true; },
         "the cascade's last resort is taken by format \"column-file\""},
        {"two lines of its own on one number",
         [](FileFormat& f) {
             // The copy keeps the stored type of the first line but gets its own key and list
             // place, so the number is the one thing both lines share. If the program's last place
             // were 1400, the two lines would stand at 1500 and 1501.
             f.filters.push_back(f.filters[0]);
             f.filters[1].key = "test-tide-2";
             f.filters[1].listPlace += 1;
         },
         "[File] Type " + nextFree +
             " is taken by its own line \"test-tide\"; the next free [File] Type is " + afterIt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A registry for each case, so a format wrongly accepted in one case cannot disturb the
        // next.
        FormatRegistry registry = RegistryOfTheProgram();
        FileFormat gauge = GaugeFormat(registry);
        c.change(gauge);
        const std::string said = RefusalOf(registry, gauge);
        // A substring is looked for, so the message may say more around the expected words.
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
        // A refused Add must leave no part behind, even in the last case, where the first line
        // would have been acceptable alone.
        EXPECT_EQ(registry.FilterLines().size(), programLines) << "nothing was added";
    }
    // The counter-check: the unchanged gauge format is accepted, so the refusals above came from
    // the changes and not from the format itself. Its line then uses up the next free number.
    FormatRegistry registry = RegistryOfTheProgram();
    FileFormat gauge = GaugeFormat(registry);
    EXPECT_EQ(RefusalOf(registry, gauge), "");
    EXPECT_EQ(std::to_string(registry.NextFreeStoredType()), afterIt);
}

// Every field of a format counts: a unit changed in any of them is another unit, whichever
// field it is, so a field added later cannot let a changed unit pass as the same.
TEST(RegistryClash, AUnitChangedInAnyFieldIsAnotherUnit) {
    const struct {
        const char* what;
        const char* key;
        void (*change)(FileFormat&);
    } cases[] = {
        {"the cascade's last resort", "column-file", [](FileFormat& f) { f.lastResort = false; }},
        {"a line's direct open", "column-file", [](FileFormat& f) { f.filters[0].direct = false; }},
        {"a line's correction file", "t430-binary",
         [](FileFormat& f) { f.filters[1].firstCsvIsCorrection = false; }},
        {"a line's recorded type", "t430-binary",
         [](FileFormat& f) { f.filters[0].recordedType = 99; }},
        {"a step's name", "t430-binary", [](FileFormat& f) { f.cascade[0].name = "Dumps"; }},
        {"a step's remembered line", "t430-binary",
         [](FileFormat& f) { f.cascade[0].storedTypeOnClaim = {}; }},
        {"its question", "column-file", [](FileFormat& f) { f.confirm = {}; }},
        {"its opener", "column-file",
         [](FileFormat& f) { f.open = [](const OpenRequest&) { return OpenResult::NotMine(); }; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FormatRegistry registry = RegistryOfTheProgram();
        // Copied out of the registry, so the change below is made to a copy and the registered
        // format keeps its fields.
        FileFormat same = *registry.Find(c.key);
        FileFormat changed = same;
        c.change(changed);
        // The changed unit goes first. The unchanged one is then compared with what the registry
        // still holds, which also shows that the refusal replaced nothing.
        const std::string said = RefusalOf(registry, changed);
        EXPECT_NE(said.find("the key is taken by another format"), std::string::npos) << said;
        EXPECT_EQ(RefusalOf(registry, same), "") << "the unchanged unit is the same one";
    }
}

// A named function, so that each GaugeImporter() carries the same reader and two of them count as
// the same unit.
int ReadGauge(SurveyDoc&, const std::string&, DocumentLoad&) { return 1; }

DocumentImporter GaugeImporter() { return {"tide-registry-test", ReadGauge}; }

TEST(RegistryClash, AnImporterIsTakenOnceUnderItsKey) {
    // Unlike the format registries above, the importer registry is shared by the whole process, so
    // this test has to remove its key before it ends.
    RegisterImporter(GaugeImporter());
    EXPECT_NO_THROW(RegisterImporter(GaugeImporter())) << "the same unit again";
    // A reader lent for a while does not make the unit another one.
    ReplaceImporterRead("tide-registry-test",
                        [](SurveyDoc&, const std::string&, DocumentLoad&) { return 0; });
    EXPECT_NO_THROW(RegisterImporter(GaugeImporter()));
    // This reader returns 1 just as ReadGauge does, but it is a different function. The refusal
    // therefore depends on which reader is given, not on what it returns.
    DocumentImporter other{"tide-registry-test",
                           [](SurveyDoc&, const std::string&, DocumentLoad&) { return 1; }};
    EXPECT_THROW(RegisterImporter(other), std::invalid_argument);
    EXPECT_THROW(RegisterImporter(DocumentImporter{"", ReadGauge}), std::invalid_argument);
    RemoveImporter("tide-registry-test");
    EXPECT_NO_THROW(RegisterImporter(other)) << "a removed key is free again";
    RemoveImporter("tide-registry-test");
}

}  // namespace
}  // namespace tarvex
