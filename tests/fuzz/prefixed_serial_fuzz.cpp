// A logger's prefixed serial data chosen in File > Open under "Generic Prefixed Serial Data".
// The first byte answers the dialog: which lines belong to the instrument (those that start
// with "$MAG" or those that do not) and whether the first two numbers are chosen as named
// channels; the rest is the file.
#include "fuzz_harness.h"
#include "import/prefixed/prefixed_data_reader.h"
#include "model/open/open_dispatch_ui.h"

namespace tarvex::fuzz {

std::vector<std::string> Seeds() {
    const std::string file =
        "$MAG 51234.5 12.3 12/25/05 10:22:31.50\r\n"
        "$GPGGA,102231,4530.5000,S,07330.0000,W,1,08,0.9,545.4,M,46.9,M,,*4E\r\n"
        "$MAG 51234.7 12.4 12/25/05 10:22:32.00\r\n"
        "$MAG 51235.1 12.2 12/25/2005 10:22:32.50\r\n"
        "$MAG 51235.0 12.1 25/12/05 10:22:33.00\r\n";
    const std::string midnight =
        "$MAG 48000.1 7 12/31/99 23:59:59.50\n$MAG 48000.2 7 01/01/00 00:00:00.00\n";
    return {std::string(1, '\0') + file, std::string(1, '\2') + file, std::string(1, '\1') + file,
            std::string(1, '\0') + midnight};
}

}  // namespace tarvex::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tarvex;
    return fuzz::OpenInputAnswering("prefixed-serial", data, size, [](uint8_t first) {
        OpenDialogs().prefixedData = [first](PrefixedDataRequest& request) {
            request.prefix = "$MAG";
            request.policy = first & 1 ? kPrefixRefused : kPrefixAccepted;
            request.channels.clear();
            request.names.clear();
            if (first & 2) {
                request.channels = {0, 1};
                request.names = {"MAG", "SIGNAL"};
            }
            return true;
        };
        return std::string("serial.txt");
    });
}
