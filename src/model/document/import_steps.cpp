#include "model/document/import_steps.h"

#include <cstdio>

#include "model/document/doc_services.h"
#include "model/document/survey_doc.h"
#include "platform/message_box.h"

namespace tarvex {

void ApplyAuxiliaryLoadRule(SurveyDoc& doc, OpenContext& open) {
    if (open.g_bAuxiliaryLoad) {
        doc.m_bNoSavePrompt = 1;
        open.g_bAuxiliaryLoad = 0;
        doc.m_bMapProfiles = 0;
    } else {
        doc.m_bMapProfiles = 1;
    }
}

int ReadLog(SurveyDoc& doc, const std::string& path, OpenContext& open, const ImporterFn& read,
            LoggerNaming naming, const char* failure) {
    doc.m_nFileKind = open.g_iQuendaFileKind;
    const int result = read(doc, path, open);
    const ImportReport& report = open.report;
    if (report.channelCount >= 0)
        doc.m_nChannelCount =
            report.channelCount > kMaxChannels ? kMaxChannels : report.channelCount;
    std::snprintf(doc.m_szSourceName, kChannelNameSize, "%s", report.sourceName.c_str());
    std::snprintf(doc.m_szSourceName2, kChannelNameSize, "%s", report.sourceName2.c_str());
    if (Services().NameLoggerChannels) Services().NameLoggerChannels(doc, naming);
    if (!result) ShowMessage(failure);
    return result;
}

int ReadWithChannelList(SurveyDoc& doc, const std::string& path, OpenContext& open,
                        const ImporterFn& read) {
    const int result = read(doc, path, open);
    doc.TakeChannelList(open.report.channelCount, open.report.channelNames);
    return result;
}

void SelectEveryChannel(SurveyDoc& doc) {
    doc.m_bSelectableChannels = 1;
    doc.MarkAllChannelsSelected();
}

}  // namespace tarvex
