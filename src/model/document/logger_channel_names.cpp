/*
 * Gives the channels of an imported log their names by file kind, with separate rules for log sets
 * and marine logs. NameLoggerChannels first limits the channel count, then builds a Namer that
 * writes into the document and draws running numbers from the run's session. Those counters
 * outlive a document, so a later log of the same kind carries on the numbering. Names for
 * companion channels go to indexes from the channel count upwards, and the count itself is not
 * raised for them.
 */
#include "model/document/logger_channel_names.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <string>

#include "model/document/document_registry.h"
#include "model/document/run_session.h"
#include "model/document/survey_doc.h"
#include "model/grid/grid.h"
#include "model/load/document_load.h"

namespace tarvex {
namespace {

// Logger file kinds that name their channels in their own way.
enum LoggerKind {
    kKindGps = 1,
    kKindT470A = 2,
    kKindGr820 = 3,
    kKindAnalog = 4,
    kKindLine = 5,
    kKindGr800 = 8,
    kKindBase = 10,
    kKindEm61 = 14,
    kKindAadc = 17,
    kKindT430 = 18,
    kKindEm61Mk2A = 20,
    kKindGem300 = 21,
    kKindEm61Mk2B = 22,
    kKindEm61Mk2C = 23,
};

// A channel name: formatted into a name-table entry's 32 bytes, longer texts cut.
std::string Name(const char* format, ...) {
    char text[kChannelNameSize];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

class Namer {
public:
    // The kind is fixed here, so a rule that later changes the document's file kind does not
    // switch the counter Next() uses.
    Namer(SurveyDoc& doc, int kind) : m_doc(doc), m_kind(kind) {}

    void Both(int index, const std::string& text) { m_doc.SetChannelNameAndLabel(index, text); }
    void Mark(int index) {
        if (index >= 0 && index < kMaxChannels) m_doc.m_abChannelSelected[index] = 1;
    }
    // Returns a reference into the session's counters, so callers can advance a kind by a whole
    // block as well as through Next(). The range check keeps an unlisted kind from indexing
    // outside the array.
    int& Counter(int kind) {
        auto& counters = ThisRun().kindNameCounters;
        return kind >= 0 && kind < kLoggerFileKinds ? counters[kind] : m_spareCounter;
    }
    int Next() { return ++Counter(m_kind); }  // the running number of this kind
    const char* Source() const { return m_doc.m_szSourceName; }

private:
    SurveyDoc& m_doc;
    int m_kind;
    int m_spareCounter = 0;  // an unknown kind numbers its channels from 1 every time
};

// A channel and its companion share one number. With two channels and the counter at 4, indexes 0
// and 1 get the source name with _5 and _6, and indexes 2 and 3 get DIURNAL_5 and DIURNAL_6. The
// offset is the document's full channel count, not `count`, which may be smaller.
void NameSourceChannels(SurveyDoc& doc, Namer& names, int count, bool markCompanions) {
    const int n = doc.m_nChannelCount;
    for (int i = 0; i < count; ++i) {
        const int c = names.Next();
        names.Both(i, Name("%s_%d", names.Source(), c));
        names.Both(n + i, Name("DIURNAL_%d", c));
        if (markCompanions) names.Mark(n + i);
    }
}

// The first eight channels are ROI values and the rest are spectra of 256 channels, all numbered
// by one counter. From 0, the ROIs take 1 to 8; index 8 gives s = (8 - 8) / 256 + 1 = 1 and k = 1,
// and index 264 gives s = 2, k = 1. Starting at 264 instead, the ROIs are 9 to 16 and the next
// channel is CH_2_SPECTRUM_1, so spectra continue from the earlier log.
void NameGr820(SurveyDoc& doc, Namer& names) {
    int lastRoi = 0;
    for (int i = 0; i < doc.m_nChannelCount; ++i) {
        const int before = names.Counter(kKindGr820);
        const int c = names.Next();
        if (i < 8) {
            lastRoi = c % 256;
            names.Both(i, Name("ROI_%d", lastRoi));
            continue;
        }
        const int s = (before - lastRoi) / 256 + 1;
        const int k = before + 1 - (s - 1) * 256 - lastRoi;
        doc.SetChannelName(i, Name("CH_%d_SPECTRUM_%d", s, k));
        doc.SetChannelLabel(i, Name("CH_%d_SP_%d", s, k));
    }
}

void NameGr800(SurveyDoc& doc, Namer& names, const ImportReport& report) {
    const int a = report.gr800Values24;
    const int d = report.gr800LongRecord ? 238 : 0;
    const int n = doc.m_nChannelCount;
    // The counter moves on by the whole log, though the names below are numbered from the index
    // alone and repeat in the next log.
    names.Counter(kKindGr800) += n;
    // With a = 3 and a long record, indexes 0 to 2 are ACC_1 to ACC_3, 3 to 240 are CH_DN_18 to
    // CH_DN_255, and 241 starts CH_UP_18. Without the long record the CH_DN block is absent and
    // CH_UP starts at index 3.
    for (int i = 0; i < n; ++i) {
        if (i < a)
            names.Both(i, Name("ACC_%d", i + 1));
        else if (i < a + d)
            names.Both(i, Name("CH_DN_%d", i - a + 18));
        else
            names.Both(i, Name("CH_UP_%d", i - a - d + 18));
    }
}

void NameAadc(SurveyDoc& doc, Namer& names) {
    doc.m_bNamedChannels = 1;
    const int n = doc.m_nChannelCount;
    // Three fluxgate axes and the error code take four channels; the rest split evenly into Un and
    // Com. With n = 10, h is 3: Un fills 3 to 5, Com 6 to 8, the error code 9, and the companions
    // repeat this layout from 10.
    const int h = (n - 4) / 2;
    const char* src = names.Source();
    const char* axes[] = {"X-fluxgate", "Y-fluxgate", "Z-fluxgate"};
    const char* companions[] = {"DUL_X-flux", "DUL_Y-flux", "DUL_Z-flux"};
    for (int i = 0; i < 3; ++i) {
        names.Both(i, axes[i]);
        names.Both(n + i, companions[i]);
    }
    for (int k = 1; k <= h; ++k) {
        names.Both(2 + k, Name("Un%s_%d", src, k));
        names.Both(n + 2 + k, Name("DUL_Un%s_%d", src, k));
    }
    for (int k = 1; k <= h; ++k) {
        names.Both(2 + h + k, Name("Com%s_%d", src, k));
        names.Both(n + 2 + h + k, Name("DUL_Com%s_%d", src, k));
    }
    names.Both(3 + 2 * h, "Error_code");
    names.Both(n + 3 + 2 * h, "DUL_Error");
}

// The GEM300 log keeps its own names; the open GPS track gets the line columns.
void NameGem300Track() {
    SurveyDoc* gps = FindGpsDocument();
    if (!gps) return;
    // Writes to the GPS document, not to the one being imported; without an open GPS track nothing
    // is done.
    Namer names(*gps, kKindGps);
    const char* columns[] = {"LINE", "MARK", "LAYBACK"};
    for (int i = 0; i < 3; ++i) {
        names.Both(4 + i, columns[i]);
        names.Mark(4 + i);
    }
    // The three columns end at index 6, so the count becomes 7 before the views are redrawn and
    // the lines are rebuilt and assigned.
    gps->m_nChannelCount = 7;
    gps->RedrawMapViews();
    if (gps->m_pGrid) gps->m_pGrid->BuildLines();
    gps->AssignToLinesAfterLoad();
}

void NameLogSet(SurveyDoc& doc, Namer& names, const ImportReport& report) {
    const int n = doc.m_nChannelCount;
    switch (doc.m_nFileKind) {
        case kKindGps: {
            const char* columns[] = {"X", "Y", "QUAL_IND", "DOP", "HEIGHT"};
            for (int i = 0; i < 5; ++i) names.Both(i, columns[i]);
            for (int i = 2; i < 5; ++i) names.Mark(i);
            // Records how many GPS columns are named, which the kKindLine case uses as its
            // starting index.
            names.Counter(kKindGps) += 5;
            break;
        }
        case kKindLine: {
            // The line columns go behind the GPS columns counted so far in this run. After one
            // five-column GPS log b is 5, so they take indexes 5 to 7 and the count becomes 8; the
            // document then passes for a GPS file.
            const int b = names.Counter(kKindGps);
            names.Both(b, "LINE");
            names.Both(b + 1, "MARK");
            names.Both(b + 2, "LAYBACK");
            names.Counter(kKindGps) += 3;
            doc.m_nChannelCount = std::clamp(b + 3, 0, kMaxChannels);
            doc.m_nFileKind = kKindGps;
            names.Mark(b);
            names.Mark(b + 1);
            doc.RedrawMapViews();
            break;
        }
        case kKindGr820:
            NameGr820(doc, names);
            break;
        case kKindGr800:
            NameGr800(doc, names, report);
            break;
        case kKindBase:
            for (int i = 0; i < n; ++i) names.Both(i, Name("DIURNAL_%d", i + 1));
            // Base names start from 1 in each log, so the counter holds the largest count met, not
            // a sum.
            names.Counter(kKindBase) = std::max(names.Counter(kKindBase), n);
            break;
        case kKindT470A:
            doc.m_bNamedChannels = 1;
            NameSourceChannels(doc, names, n, true);
            break;
        case kKindT430:
            doc.m_bNamedChannels = 1;
            // The last channel is the gradient and takes no running number. With n = 3, sources
            // are 0 and 1, GRADIENT 2, their companions 3 and 4, and DIURNAL_GRAD 5.
            NameSourceChannels(doc, names, n - 1, true);
            names.Both(n - 1, "GRADIENT");
            names.Both(2 * n - 1, "DIURNAL_GRAD");
            names.Mark(2 * n - 1);
            break;
        case kKindAnalog:
            for (int i = 0; i < n; ++i) {
                // Drawn once and kept, so that name and label carry the same number.
                const int c = names.Next();
                doc.SetChannelName(i, Name("ANALOG_DEVICE_%d", c));
                doc.SetChannelLabel(i, Name("%s_%d", names.Source(), c));
            }
            break;
        case kKindEm61:
            for (int i = 0; i < n; ++i) names.Both(i, Name("%s_%d", names.Source(), names.Next()));
            break;
        case kKindAadc:
            NameAadc(doc, names);
            break;
        case kKindEm61Mk2A:
        case kKindEm61Mk2B:
        case kKindEm61Mk2C: {
            doc.m_bNamedChannels = 1;
            for (int i = 0; i < 4; ++i) names.Both(i, Name("CH_%d", i + 1));
            names.Both(4, "EM61_CURRENT");
            names.Both(5, "EM61_VOLT");
            names.Both(6, "EM61_DELAY");
            break;
        }
        case kKindGem300:
            NameGem300Track();
            break;
        default:
            NameSourceChannels(doc, names, n, false);
            break;
    }
}

void NameMarine(SurveyDoc& doc, Namer& names) {
    if (doc.m_nFileKind == kKindGps) {
        const char* columns[] = {"X", "Y", "CROSSOVER", "LAY_BACK", "LINE", "MARK"};
        for (int i = 0; i < 6; ++i) names.Both(i, columns[i]);
        for (int i = 2; i < 6; ++i) names.Mark(i);
        names.Counter(kKindGps) += 6;
        doc.m_nChannelCount = 6;
        return;
    }
    doc.m_bNamedChannels = 1;
    const int n = doc.m_nChannelCount;
    // Field and signal pairs fill the first half, depth and altitude pairs the second. With n = 8,
    // sensor 0 has 0, 1, 4, 5 and companion 8; sensor 1 has 2, 3, 6, 7 and companion 9.
    if (n % 4 == 0 && n > 4) {
        for (int j = 0; j < n / 4; ++j) {
            const int c = names.Next();
            names.Both(2 * j, Name("FIELD_%d", c));
            names.Both(2 * j + 1, Name("SIGNAL_%d", c));
            names.Both(n / 2 + 2 * j, Name("DEPTH_%d", c));
            names.Both(n / 2 + 2 * j + 1, Name("ALTITUDE_%d", c));
            names.Both(n + j, Name("DIURNAL_%d", c));
        }
    } else if (n % 2 == 0 && n > 2) {
        // All sensors share one depth and altitude, held in the last two channels: n = 6 gives two
        // pairs, n = 4 a single one.
        for (int j = 0; j < n / 2 - 1; ++j) {
            const int c = names.Next();
            names.Both(2 * j, Name("FIELD_%d", c));
            names.Both(2 * j + 1, Name("SIGNAL_%d", c));
            names.Both(n + j, Name("DIURNAL_%d", c));
        }
        names.Both(n - 2, "DEPTH");
        names.Both(n - 1, "ALTITUDE");
    } else if (n == 2) {
        const int c = names.Next();
        names.Both(0, Name("FIELD_%d", c));
        names.Both(1, Name("SIGNAL_%d", c));
        names.Both(2, Name("DIURNAL_%d", c));
    } else {
        // An odd count has no signal channels: each channel is a field with its own companion.
        for (int i = 0; i < n; ++i) {
            const int c = names.Next();
            names.Both(i, Name("FIELD_%d", c));
            names.Both(n + i, Name("DIURNAL_%d", c));
        }
    }
}

}  // namespace

void NameLoggerChannels(SurveyDoc& doc, LoggerNaming naming, const ImportReport& report) {
    // Counts above the tables would walk past them below.
    doc.m_nChannelCount = ChannelCountOf(doc);
    Namer names(doc, doc.m_nFileKind);
    if (naming == LoggerNaming::LogSet)
        NameLogSet(doc, names, report);
    else
        NameMarine(doc, names);
}

}  // namespace tarvex
