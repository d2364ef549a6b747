// Which of the stored converter formats the installed converter knows, and which ports a
// format reads from.
#pragma once

#include <future>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace tarvex {

// The format codes the converter lists in its help text ("gpsbabel -h"); empty when it
// cannot be run.
std::set<std::string> ListedBabelFormats(const std::string& converter);

// The same answer, asked once per converter program and in the background: the first call
// for a program starts the question on a thread of its own, every call shares its answer.
// The help text can take seconds to come (or never come), and a window must not wait for it.
std::shared_future<std::set<std::string>> ListedBabelFormatsOnce(const std::string& converter);

// The format codes of a help text: the first word of every line that starts with a tab.
std::set<std::string> FormatsOfHelpText(const std::string& help);

// The stored (code, description) pairs the converter knows; all of them when `listed` is
// empty (the converter could not be asked).
std::vector<std::pair<std::string, std::string>> OfferedBabelFormats(
    const std::vector<std::pair<std::string, std::string>>& stored,
    const std::set<std::string>& listed);

// The ports a format reads from: none for files; "usb:" and the serial devices for Garmin
// receivers; the serial devices for the serial loggers. False for an unknown format, whose
// port list is left as it was.
bool PortsForFormat(const std::string& format, const std::vector<std::string>& serialDevices,
                    std::vector<std::string>& ports);

}  // namespace tarvex
