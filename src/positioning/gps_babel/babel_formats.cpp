/*
 * Asks the installed converter for its help text, reads the format codes out of it and narrows the
 * stored formats to those codes. An empty set stands for "no answer" all the way through: a failed
 * start and a timeout both give it, and OfferedBabelFormats then keeps the whole stored list. The
 * choice of ports is separate and works from the format code alone.
 */
#include "positioning/gps_babel/babel_formats.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <thread>

#include "platform/child_process.h"

namespace tarvex {
namespace {

constexpr int kHelpWaitSteps = 50;  // 5 s: the help text comes at once or not at all

}  // namespace

std::set<std::string> FormatsOfHelpText(const std::string& help) {
    std::set<std::string> codes;
    std::istringstream in(help);
    std::string line;
    // not a record: the converter's help text, read for its format codes
    while (std::getline(in, line)) {
        // A line such as "\tgpx  GPX XML" yields "gpx"; the set drops repeated codes.
        if (line.empty() || line[0] != '\t') continue;
        std::istringstream words(line);
        std::string code;
        if (words >> code) codes.insert(code);
    }
    return codes;
}

std::set<std::string> ListedBabelFormats(const std::string& converter) {
    ChildProcess child;
    if (!child.Start(converter, {"-h"})) return {};
    // Fifty steps of 100 ms make up the 5 s limit, after which the child is ended.
    for (int step = 0; step < kHelpWaitSteps; ++step)
        if (child.WaitStep(100)) return FormatsOfHelpText(child.output());
    child.Terminate();
    return {};
}

std::shared_future<std::set<std::string>> ListedBabelFormatsOnce(const std::string& converter) {
    static std::mutex guard;
    static std::map<std::string, std::shared_future<std::set<std::string>>> answers;
    const std::lock_guard<std::mutex> lock(guard);
    // An empty answer is kept too, so a converter that failed once is not asked again during the
    // run.
    const auto found = answers.find(converter);
    if (found != answers.end()) return found->second;
    // The thread holds its own reference to the promise, which therefore outlives this call.
    auto promise = std::make_shared<std::promise<std::set<std::string>>>();
    std::shared_future<std::set<std::string>> answer = promise->get_future().share();
    answers.emplace(converter, answer);
    // Detached: the question ends by itself within its wait, and nobody has to wait for it.
    std::thread([converter, promise] {
        promise->set_value(ListedBabelFormats(converter));
    }).detach();
    return answer;
}

std::vector<std::pair<std::string, std::string>> OfferedBabelFormats(
    const std::vector<std::pair<std::string, std::string>>& stored,
    const std::set<std::string>& listed) {
    if (listed.empty()) return stored;
    std::vector<std::pair<std::string, std::string>> offered;
    // The stored order is kept, and a listed code without a stored entry is not offered.
    std::copy_if(stored.begin(), stored.end(), std::back_inserter(offered),
                 [&](const auto& entry) { return listed.count(entry.first) > 0; });
    return offered;
}

bool PortsForFormat(const std::string& format, const std::vector<std::string>& serialDevices,
                    std::vector<std::string>& ports) {
    static const std::set<std::string> serialLoggers = {"baroiq", "dg-100",   "m241",    "magellan",
                                                        "mtk",    "navilink", "skytraq", "wbt"};
    if (format == "gpx" || format == "nmea") {
        ports.clear();
    } else if (format == "garmin") {
        ports = {"usb:"};
        // The usb: entry comes first: one serial device /dev/ttyUSB0 gives usb: and then
        // /dev/ttyUSB0.
        ports.insert(ports.end(), serialDevices.begin(), serialDevices.end());
    } else if (format == "delbin") {
        ports = {"usb:"};
    } else if (serialLoggers.count(format)) {
        ports = serialDevices;
    } else {
        return false;
    }
    return true;
}

}  // namespace tarvex
