#include "model/document/doc_services.h"

#include "model/document/logger_channel_names.h"

namespace tarvex {
namespace {

// The services this subsystem provides itself are there from the start.
DocServices MakeServices() {
    DocServices services;
    services.NameLoggerChannels = NameLoggerChannels;
    return services;
}

}  // namespace

DocServices& Services() {
    static DocServices services = MakeServices();
    return services;
}

}  // namespace tarvex
