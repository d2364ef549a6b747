/*
 * Opens one instrument file as extra channels of a logger's run by sending it to the instrument
 * formats twice, first for its readings and then for its track. A pass tries the formats in a
 * fixed order, then sets the document's file kind and names its channels. The running numbers come
 * from per-kind counters in the shared run state, so the kind has to be set before the naming. The
 * same state remembers the one GPS document; a second track is refused with a message, and the
 * readings alone are returned.
 */
#include "instruments/quenda/logger_channel_open.h"

#include <cstdio>

#include "instruments/quenda/quenda_file_kinds.h"
#include "model/document/run_session.h"
#include "model/document/survey_doc.h"
#include "model/open/format_registry.h"
#include "platform/message_box.h"

namespace tarvex {
namespace {

void InstrumentName(SurveyDoc& doc, const std::string& name) {
    // A name longer than the field is cut to fit and still ends in a null.
    std::snprintf(doc.m_szSourceName2, kChannelNameSize, "%s", name.c_str());
}

// The next running number of the kind: the channels of several instruments of one run
// continue one another.
int NextNumber(int kind) {
    // Counts up before returning, so after a reset the first number is 1. A kind outside the table
    // gets 1 and uses no counter.
    auto& counters = ThisRun().kindNameCounters;
    return kind >= 0 && kind < kLoggerFileKinds ? ++counters[kind] : 1;
}

void NameGpsTrack(SurveyDoc& doc) {
    static const char* const kColumns[] = {"X",      "Y",    "QUAL_IND", "DOP",
                                           "HEIGHT", "LINE", "MARK",     "LAYBACK"};
    int index = 0;
    for (const char* column : kColumns) {
        doc.SetChannelNameAndLabel(index, column);
        doc.m_abChannelSelected[index] = 1;
        ++index;
    }
    doc.m_nChannelCount = index;
    doc.m_nFileKind = kQuendaGps;
    ThisRun().kindNameCounters[kQuendaGps] += 7;
    InstrumentName(doc, "GPS");
}

// Channels n to 2n-1 take the diurnal names that belong to channels 0 to n-1. With three T-430
// channels and a fresh counter, 0 and 1 become T-430_1 and T-430_2, 2 becomes the gradient, and 3
// and 4 become DIURNAL_1 and DIURNAL_2.
void NameReadings(SurveyDoc& doc, bool t410) {
    const int n = doc.m_nChannelCount;
    if (t410) {
        for (int i = 0; i < n; ++i) {
            const std::string number = std::to_string(NextNumber(doc.m_nFileKind));
            doc.SetChannelNameAndLabel(i, "T-410_" + number);
            doc.SetChannelNameAndLabel(n + i, "DIURNAL_" + number);
        }
        InstrumentName(doc, "T-410");
        return;
    }
    if (doc.m_nSerialChannel >= 0) {
        // The serial channel's values keep the names chosen for them.
        for (int i = 0; i < n; ++i)
            doc.SetChannelNameAndLabel(n + i, std::string("DIURNAL_") + doc.m_aChannelNames[i]);
        InstrumentName(doc, "COM" + std::to_string(doc.m_nSerialChannel + 1));
        return;
    }
    // Two sensors and, last, their difference.
    for (int i = 0; i + 1 < n; ++i) {
        const std::string number = std::to_string(NextNumber(doc.m_nFileKind));
        doc.SetChannelNameAndLabel(i, "T-430_" + number);
        doc.SetChannelNameAndLabel(n + i, "DIURNAL_" + number);
    }
    if (n > 0) {
        doc.SetChannelName(n - 1, "PseudoGradient");
        doc.SetChannelLabel(n - 1, "Gradient");
    }
    InstrumentName(doc, "T-430");
}

// One open of the file as a logger channel, in the window `inMapView` asks for. The
// readers keep only the readings for the airborne window and only the track for the map.
OpenResult OpenAsChannel(const std::string& path, const OpenOptions& options, bool inMapView) {
    OpenRequest request = OpenRequest::OfPath(path);
    request.options = options;
    request.options.loggerChannel = true;
    request.options.auxiliary = true;
    request.options.inMapView = inMapView;
    request.options.asSurvey = inMapView;
    OpenResult r = OpenResult::NotMine();
    std::string claimedBy;
    for (const char* format : {"t430-binary", "t430-ascii", "t410-ascii"}) {
        r = Formats().Open(format, request);
        // The first format that does not answer NotMine ends the search, even when its open
        // failed; the later ones are then not asked.
        if (!r.notMine()) {
            claimedBy = format;
            break;
        }
    }
    if (!r.opened()) return r;

    SurveyDoc& doc = *r.doc;
    const bool t410 = claimedBy == "t410-ascii";
    if (doc.GetDocKind() == kDocBaseStation) {
        doc.m_nFileKind = kQuendaBase;
        doc.SetChannelNameAndLabel(0, "BASE_1");
        doc.SetChannelNameAndLabel(1, "BASE_2");
        InstrumentName(doc, "Base Station");
        return r;
    }
    doc.m_nFileKind = t410 ? kQuendaT410 : kQuendaT430Dump;
    if (!inMapView) {
        NameReadings(doc, t410);
        return r;
    }
    // The check comes before the run state is set below, so a refused track leaves the earlier GPS
    // document in place.
    if (ThisRun().gpsDocumentOpen && ThisRun().gpsDocument && ThisRun().gpsDocument != &doc) {
        ShowMessage("ONLY ALLOW ONE SURVEY OR GPS FILE TO BE OPEN AT A TIME");
        return OpenResult::NothingOpened();
    }
    NameGpsTrack(doc);
    doc.m_bGeographic = 1;
    ThisRun().gpsDocumentOpen = true;
    ThisRun().gpsDocument = &doc;
    return r;
}

}  // namespace

OpenResult OpenInstrumentAsLoggerChannel(const std::string& path, const OpenOptions& options) {
    const OpenResult readings = OpenAsChannel(path, options, false);
    if (!readings.opened() || readings.doc->GetDocKind() == kDocBaseStation) return readings;
    const OpenResult track = OpenAsChannel(path, options, true);
    // Refused as a second track, the file still joined the run with its readings.
    return track.opened() ? track : readings;
}

Confirmed StartChannelNamesAfresh(OpenRequest&, IOpenDispatchUi&) {
    ThisRun().kindNameCounters.fill(0);
    return Confirmed::Go;
}

}  // namespace tarvex
