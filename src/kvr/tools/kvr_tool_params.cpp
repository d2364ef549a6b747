/*
 * Builds the default parameters of a tool run and carries them to and from a plain text file with
 * one value per line. KvrToolDefaults fills the starting values, WriteParameterFile saves the text
 * that FormatParameterFile builds, and ReadParameterFile with ReadToolValues reads it back. The
 * lines have no names, so position alone gives them meaning: a line added, dropped or moved in the
 * formatter needs the same change in the reader. WritePointerFile then records where the parameter
 * file lies.
 */
#include "kvr/tools/kvr_tool_params.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "export/export_file_name.h"
#include "export/export_format.h"
#include "model/records/kvr_records.h"
#include "model/records/spectral_model.h"
#include "platform/atomic_file.h"
#include "platform/c_locale.h"
#include "platform/message_box.h"

namespace tarvex::kvr {

namespace {

// The locale scope keeps the decimal sign a point whatever the user's settings, so 0.5 becomes
// "0.500000". The callers pass floats, whose longest form takes 47 characters and so fits the
// buffer.
std::string Fixed(double value) {
    CLocaleScope c;
    char text[64];
    std::snprintf(text, sizeof text, "%f", value);
    return text;
}

// Reads the number at the start and ignores what follows, so "12 abc" gives 12; text without a
// leading number gives 0.
int LeadingInt(const std::string& text) {
    return static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
}
float LeadingFloat(const std::string& text) { return static_cast<float>(LeadingNumber(text)); }
bool StartsWithAll(const std::string& text) { return text.compare(0, 3, "ALL") == 0; }

// Through the saving path; a parameter file named as one of the tool's own files (the
// database, the listing, the coefficients) is refused before anything is written.
bool WriteText(const std::string& path, const std::string& text,
               const std::vector<std::filesystem::path>& toolFiles, std::string* error) {
    AtomicFile file(path);
    // The tests run in this order and stop at the first failure, so the commit is reached just
    // when the name was accepted and the whole text was written.
    if (file.OpenUnlessSameAsAny(toolFiles) && file.Write(text) && file.Commit()) return true;
    if (error) *error = file.errorText();
    return false;
}

// The lines of a text file, a trailing CR taken off each.
class LineReader {
public:
    explicit LineReader(const std::string& path) : m_in(path, std::ios::binary) {}
    bool opened() const { return m_in.is_open(); }
    // The stream is binary, so the CR of a CR LF line end arrives with the text and is removed
    // here. A last line without a line end is still returned.
    bool Next(std::string& line) {
        if (!std::getline(m_in, line)) return false;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        return true;
    }

private:
    std::ifstream m_in;
};

// The tool's own lines after the field line.
void ReadToolValues(LineReader& in, KvrTool tool, KvrToolParams& p) {
    std::string s;
    switch (tool) {
        case kPrasko:
            if (in.Next(s)) p.lagText = s;
            break;
        case kTulven:
            if (!in.Next(s)) return;
            p.coefficientPath = s;
            if (!in.Next(s)) return;
            p.declination = LeadingFloat(s);
            // An angle outside -180 to 180 is replaced, not clamped: 190 becomes 0.
            if (p.declination < -180.0f || p.declination > 180.0f) p.declination = 0.0f;
            if (in.Next(s)) p.lag = LeadingInt(s);
            break;
        case kMerdok:
            break;
        case kSolbry:
            for (float& v : p.solbry) {
                if (!in.Next(s)) return;
                v = LeadingFloat(s);
            }
            break;
        case kVintar:
            if (!in.Next(s)) return;
            p.offset = LeadingFloat(s);
            for (int* flag : {&p.calcHeading, &p.calcSpeed, &p.calcTime}) {
                if (!in.Next(s)) return;
                *flag = LeadingInt(s) != 0;
            }
            // These two lines exist in the file just when the time flag is on. After a "0" the
            // next line is already the layback flag, so reading them regardless would shift the
            // rest.
            if (p.calcTime) {
                if (!in.Next(s)) return;
                p.averageTime = LeadingFloat(s);
                if (!in.Next(s)) return;
                p.overwriteTime = LeadingInt(s) != 0;
            }
            if (in.Next(s)) p.calcLayback = LeadingInt(s) != 0;
            break;
        case kGazlin:
            if (in.Next(s)) p.coefficientPath = s;
            break;
        default:
            break;
    }
}

}  // namespace

std::array<float, 11> SolbryValuesOf(const TSpectralModel& model) {
    std::array<float, 11> values{};
    // Geologic 1-3 and time variation 1-2 fill the pairs in order; noise comes last.
    const SpectralComponent components[] = {kSpecG1, kSpecG2, kSpecG3, kSpecT1, kSpecT2};
    for (int i = 0; i < 5; ++i) {
        if (!model.m_aPresence[components[i]]) continue;
        // In the model, slot 0 holds the noise and component c has its amplitude at 2c - 1 and its
        // decay at 2c, so component 2 sits at 3 and 4. The result packs pairs by loop index: the
        // fourth entry, kSpecT1, goes to 6 and 7. Absent components stay zero.
        values[2 * i] = static_cast<float>(model.m_adValues[2 * components[i] - 1]);
        values[2 * i + 1] = static_cast<float>(model.m_adValues[2 * components[i]]);
    }
    if (model.m_aPresence[kSpecNoise]) values[10] = static_cast<float>(model.m_adValues[0]);
    return values;
}

KvrToolParams KvrToolDefaults(KvrTool tool, const std::string& docPath,
                              const TSpectralModel& model) {
    KvrToolParams p;
    p.kvrPath = MakeExportFileName(kFormatKvr, docPath);
    p.listingPath = MakeExportFileName(kFormatKvr, docPath, false, "lst");
    const KvrToolInfo& info = KvrToolOf(tool);
    // Just the fields this tool requires are set; the rest of the array stays 0.
    for (std::size_t i = 0; i < info.variables.size(); ++i)
        p.fields[i] = info.variables[i].defaultField;
    if (tool == kTulven || tool == kGazlin)
        p.coefficientPath = MakeExportFileName(kFormatKvr, docPath, false, "cof");
    if (tool == kSolbry) p.solbry = SolbryValuesOf(model);
    return p;
}

// Gives "runs/" for "runs/a.lst" and an empty text for "a.lst". The slash is kept because callers
// append a file name directly.
std::string KvrWorkingFolderOf(const std::string& listingPath) {
    const std::size_t slash = listingPath.rfind('/');
    return slash == std::string::npos ? std::string() : listingPath.substr(0, slash + 1);
}

// The lines are the database, the listing, the line choice, the field numbers and then the tool's
// own values.
std::string FormatParameterFile(KvrTool tool, const KvrToolParams& p) {
    std::string out;
    auto line = [&out](const std::string& text) { out += text + "\r\n"; };
    auto flag = [&line](int on) { line(on ? "1" : "0"); };
    line(p.kvrPath);
    line(p.listingPath);
    if (tool == kTulven) {
        if (p.allLines) {
            line("1");
            line("ALL");
        } else {
            line(std::to_string(p.selectedLines.size()));
            for (int number : p.selectedLines) line(std::to_string(number));
        }
    } else {
        line(p.allLines ? "ALL" : std::to_string(p.line));
    }
    std::string fields;
    // Joins the numbers with commas and no blanks, as in "2,3,10", which is the form the reader
    // scans for.
    for (std::size_t i = 0; i < KvrToolOf(tool).variables.size(); ++i)
        fields += (i ? "," : "") + std::to_string(p.fields[i]);
    line(fields);
    switch (tool) {
        case kPrasko:
            line(p.lagText);
            break;
        case kTulven:
            line(p.coefficientPath);
            line(Fixed(p.declination));
            line(std::to_string(p.lag));
            break;
        case kMerdok:
            break;
        case kSolbry:
            for (float v : p.solbry) line(Fixed(v));
            break;
        case kVintar:
            line(Fixed(p.offset));
            flag(p.calcHeading);
            flag(p.calcSpeed);
            if (p.calcTime) {
                line("1");
                line(Fixed(p.averageTime));
                flag(p.overwriteTime);
            } else {
                line("0");
            }
            flag(p.calcLayback);
            break;
        case kGazlin:
            line(p.coefficientPath);
            break;
        default:
            break;
    }
    return out;
}

bool WriteParameterFile(const std::string& path, KvrTool tool, const KvrToolParams& params,
                        std::string* error) {
    return WriteText(path, FormatParameterFile(tool, params),
                     {params.kvrPath, params.listingPath, params.coefficientPath}, error);
}

// The folder must end in a slash or be empty, as the file name is appended as it stands.
bool WritePointerFile(const std::string& workingFolder, KvrTool tool,
                      const std::string& parameterPath, std::string* error) {
    // A parameter file the user named like the pointer file must not be replaced by it.
    return WriteText(workingFolder + KvrToolOf(tool).PointerFileName(), parameterPath + "\r\n",
                     {parameterPath}, error);
}

// Values go into p as they are read, so a file that ends early changes just the part it reached
// and still counts as read.
bool ReadParameterFile(const std::string& path, KvrTool tool, KvrToolParams& p) {
    LineReader in(path);
    if (!in.opened()) return false;
    std::string s;
    if (!in.Next(s)) return true;
    p.kvrPath = s;
    if (!in.Next(s)) return true;
    p.listingPath = s;
    if (!in.Next(s)) return true;
    if (tool == kTulven) {
        const int count = LeadingInt(s);
        // More lines than the tool takes: nothing further of the file is trusted.
        if (count > kMaxTulvenLines) return true;
        // The old choice is cleared before the new one is read. A count of 0 or less reads no
        // numbers and leaves the selection empty; if the file ends within the list, the lines read
        // up to there stay.
        p.selectedLines.clear();
        p.allLines = 0;
        if (count == 1) {
            if (!in.Next(s)) return true;
            if (StartsWithAll(s))
                p.allLines = 1;
            else
                p.selectedLines.push_back(LeadingInt(s));
        } else {
            for (int i = 0; i < count; ++i) {
                if (!in.Next(s)) return true;
                p.selectedLines.push_back(LeadingInt(s));
            }
        }
    } else if (StartsWithAll(s)) {
        p.allLines = 1;
    } else {
        p.allLines = 0;
        p.line = LeadingInt(s);
    }
    if (!in.Next(s)) return true;
    int f[4];
    // The result is how many numbers matched: "2,3,x" gives 2, and an empty line gives a negative
    // value, so the loop does not run. Variables without a number keep their earlier field.
    const int read = std::sscanf(s.c_str(), "%d,%d,%d,%d", &f[0], &f[1], &f[2], &f[3]);
    const std::vector<KvrRequiredVariable>& variables = KvrToolOf(tool).variables;
    // A hand-edited file may name fields the database does not have; the tool would read
    // past its record or fail. Those fields take the tool's default, and the user hears of it.
    std::string refused;
    for (int i = 0; i < read && i < static_cast<int>(variables.size()); ++i) {
        // Field 0, for example, fails this test and is swapped for the variable's default.
        if (f[i] >= 1 && f[i] <= kKvrFieldCount) {
            p.fields[i] = f[i];
            continue;
        }
        p.fields[i] = variables[i].defaultField;
        refused += "\n" + std::string(variables[i].name) + ": field " + std::to_string(f[i]) +
                   ", the default field " + std::to_string(p.fields[i]) + " is used instead.";
    }
    // The refusals are gathered first so that the user gets one message for the whole line.
    if (!refused.empty())
        ShowMessage("The parameter file " + path + " names fields outside 1 to " +
                        std::to_string(kKvrFieldCount) + ":" + refused,
                    MsgIcon::Warning);
    ReadToolValues(in, tool, p);
    return true;
}

}  // namespace tarvex::kvr
