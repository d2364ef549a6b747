/*
 * Wraps format readers in the document set-up that surrounds them. ReadLog sets the file kind
 * first, runs the reader, then copies the reported count and source names into the document and
 * has the channels named. ReadWithChannelList hands on the reported list whatever the result was.
 */
#include "model/document/import_steps.h"

#include <cstdio>

#include "model/document/doc_services.h"
#include "model/document/survey_doc.h"
#include "platform/message_box.h"

namespace tarvex {

void ApplyAuxiliaryLoadRule(SurveyDoc& doc, OpenOptions& options) {
    if (options.auxiliary) {
        doc.m_bNoSavePrompt = 1;
        options.auxiliary = false;
        doc.m_bMapProfiles = 0;
    } else {
        doc.m_bMapProfiles = 1;
    }
}

int ReadLog(SurveyDoc& doc, const std::string& path, DocumentLoad& load, const ImporterFn& read,
            LoggerNaming naming, const char* failure) {
    doc.m_nFileKind = load.options.loggerFileKind;
    const int result = read(doc, path, load);
    const ImportReport& report = load.report;
    // A negative count means the reader reported none, so the document keeps its own; a larger one
    // is cut to kMaxChannels.
    if (report.channelCount >= 0)
        doc.m_nChannelCount =
            report.channelCount > kMaxChannels ? kMaxChannels : report.channelCount;
    std::snprintf(doc.m_szSourceName, kChannelNameSize, "%s", report.sourceName.c_str());
    std::snprintf(doc.m_szSourceName2, kChannelNameSize, "%s", report.sourceName2.c_str());
    // Follows the count and source names because the naming uses both; it runs even after a failed
    // read.
    if (Services().NameLoggerChannels) Services().NameLoggerChannels(doc, naming, report);
    if (!result) ShowMessage(failure);
    return result;
}

int ReadWithChannelList(SurveyDoc& doc, const std::string& path, DocumentLoad& load,
                        const ImporterFn& read) {
    const int result = read(doc, path, load);
    doc.TakeChannelList(load.report.channelCount, load.report.channelNames);
    return result;
}

void SelectEveryChannel(SurveyDoc& doc) {
    doc.m_bSelectableChannels = 1;
    doc.MarkAllChannelsSelected();
}

}  // namespace tarvex
