/*
 * Turns the dialog's choices into the argument list UnspoolMain takes, and checks the two file
 * names before a conversion starts. The checks run from the names themselves to the file system,
 * and the first failure ends them.
 */
#include "instruments/dump/unspool_choices.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "platform/message_box.h"
#include "platform/output_file_check.h"

namespace tarvex {

std::vector<std::string> UnspoolArguments(const UnspoolChoices& c) {
    // The empty entry fills the program name's place, so that input and output land at indexes 1
    // and 2, where UnspoolMain reads them.
    std::vector<std::string> args{"", c.input, c.output};
    // Stopping at three arguments also keeps UnspoolMain's disk-space check, which runs only for
    // that count.
    if (c.outputAll) return args;
    const std::pair<char, bool> types[] = {
        {'R', c.readings}, {'M', c.marks},      {'D', c.discontinuities}, {'P', c.pauses},
        {'U', c.unpauses}, {'F', c.fieldNotes}, {'S', c.serial}};
    // Marks switched off give "-M0", switched on "-M1". All seven are sent, making 10 entries, or
    // 11 with "-T0", the most UnspoolMain accepts.
    for (auto [letter, on] : types) args.push_back(std::string("-") + letter + (on ? '1' : '0'));
    if (c.qlx) args.push_back("-T0");
    return args;
}

namespace {
// Whether the output could be written, without creating or emptying it.
bool OutputWritable(const std::string& output) {
    std::error_code ec;
    if (std::filesystem::exists(output, ec)) return ::access(output.c_str(), W_OK) == 0;
    std::filesystem::path folder = std::filesystem::path(output).parent_path();
    // A bare name such as "a.stn" has an empty parent path, which stands for the current folder.
    if (folder.empty()) folder = ".";
    return std::filesystem::is_directory(folder, ec) && ::access(folder.c_str(), W_OK) == 0;
}
}  // namespace

bool CheckUnspoolFiles(const std::string& input, const std::string& output) {
    if (input.empty()) {
        ShowMessage("Empty name for input file!", MsgIcon::Stop);
        return false;
    }
    if (output.empty()) {
        ShowMessage("Empty name for output file!", MsgIcon::Stop);
        return false;
    }
    // Compares spelling only; UnspoolMain also catches a difference in case or a link to the same
    // file.
    if (input == output) {
        ShowMessage("Input and output files should be different!", MsgIcon::Stop);
        return false;
    }
    if (const std::string refusal = OutputRefusedBeforeAsking(output); !refusal.empty()) {
        ShowMessage(refusal, MsgIcon::Stop);  // before the question: a Yes would be refused
        return false;
    }
    std::error_code ec;
    if (std::filesystem::exists(output, ec) &&
        ShowMessage("Output file exists. Would you like to overwrite?", MsgIcon::Question,
                    MsgButtons::YesNo, MsgAnswer::Yes) != MsgAnswer::Yes)
        return false;
    if (std::FILE* in = std::fopen(input.c_str(), "rb")) {
        std::fclose(in);
    } else {
        ShowMessage("Can not open T-430/431 binary file\nPlease check file name and try again.",
                    MsgIcon::Stop);
        return false;
    }
    if (!OutputWritable(output)) {
        ShowMessage(
            "Can not open T-430/431 output ASCII file\nPlease check file name and try again.",
            MsgIcon::Stop);
        return false;
    }
    return true;
}

}  // namespace tarvex
