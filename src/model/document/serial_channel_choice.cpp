/*
 * Settles which serial channel a T-430 load reads. A choice carried by the open options is taken
 * as it is; otherwise the file is scanned and the dialog's request decides. A settled channel is
 * stored in the document, the channel tables are named after its values and a new temporary text
 * file is opened. Binary data, QLX decoding or a file with no serial values ends early, before the
 * channel fields or the temporary file are touched.
 */
#include "model/document/serial_channel_choice.h"

#include <cstdio>

#include "model/document/doc_services.h"
#include "model/document/stn_serial_scan.h"
#include "model/document/survey_doc.h"
#include "model/load/open_options.h"
#include "platform/temp_file.h"

namespace tarvex {
namespace {

constexpr int kSerialSlots = 10;

struct Choice {
    int channel = -1;  // -1: binary data only
    int values = 0;
    std::vector<int> indexes;
    std::vector<std::string> names;
};

// Scans the file and asks; returns false when there is nothing to choose.
bool AskForChannel(SurveyDoc& doc, const std::string& path, SerialRecording recording,
                   OpenOptions& open, Choice& choice) {
    int counts[kSerialSlots] = {};
    int largest = 0;
    if (recording == SerialRecording::CompressedDump) {
        // Without this service the counts stay zero, which ends below as a file with no serial
        // channel.
        if (Services().ScanBinarySerialChannels)
            Services().ScanBinarySerialChannels(path, counts, kSerialSlots, &largest);
    } else {
        ScanStnSerialChannels(path, counts, kSerialSlots, &largest);
    }
    SerialChannelRequest request;
    request.entries.push_back("BINARY DATA");
    for (int i = 0; i < kSerialSlots; ++i) {
        // Channels without values get no entry, so an entry's position in the list is not its COM
        // number: with data on COM1 and COM4 only, COM4 is entry 2.
        if (counts[i] <= 0) continue;
        request.entries.push_back("DATA ON COM" + std::to_string(i + 1));
        request.channelCounts.push_back(counts[i]);
    }
    // Tested before the QLX entry is added, so that entry alone cannot bring up the dialog.
    if (request.entries.size() == 1) return false;
    if (recording == SerialRecording::StationFile) request.entries.push_back("QLX RESIVANE");

    // Auxiliary and GPS track opens show no dialog; the request's initial selection then decides.
    // The forced QLX count reaches the options only when the dialog returns true, otherwise it
    // stays 0.
    if (!open.auxiliary && !open.gpsTrack) {
        open.qlxValueCount = 0;
        request.forcedQlx = 0;
        if (doc.Ui().SerialChannelDialog(request)) open.qlxValueCount = request.forcedQlx;
    }
    const int lastEntry = static_cast<int>(request.entries.size()) - 1;
    if (recording == SerialRecording::StationFile && request.chosenEntry == lastEntry) {
        doc.m_bQlxDecode = 1;
        return false;
    }
    doc.m_bQlxDecode = 0;
    // The selection counts COM ports from 1 and 0 is binary data: 4 gives channel 3, whose size is
    // counts[3], and 0 gives -1.
    choice.channel = request.selection - 1;
    if (choice.channel < 0 || choice.channel >= kSerialSlots) {
        choice.channel = -1;
        return false;
    }
    choice.indexes = request.assignedChannels;
    choice.names = request.assignedNames;
    choice.values = counts[choice.channel];
    return true;
}

// Explicitly assigned channels win over the scanned value count, and those beyond the list of
// names get an empty name. With neither, the document keeps its names and count. Both counts are
// cut to the size of the channel tables.
void NameChannels(SurveyDoc& doc, const Choice& choice) {
    if (!choice.indexes.empty()) {
        int n = static_cast<int>(choice.indexes.size());
        if (n > kMaxChannels) n = kMaxChannels;
        for (int i = 0; i < n; ++i)
            doc.SetChannelName(i, i < static_cast<int>(choice.names.size()) ? choice.names[i] : "");
        doc.m_nChannelCount = n;
    } else if (choice.values > 0) {
        int n = choice.values > kMaxChannels ? kMaxChannels : choice.values;
        for (int i = 0; i < n; ++i) doc.SetChannelName(i, "CH" + std::to_string(i + 1));
        doc.m_nChannelCount = n;
    }
}

// A fresh "serdata" file for this open; the previous one (an earlier open) goes.
void OpenSerialTempFile(SurveyDoc& doc) {
    // The stream is closed before its file is removed, since Windows refuses to delete an open
    // one. The name is cleared too, so a failed creation leaves neither a stream nor a stale path.
    CloseSerialTextFile(doc);
    if (!doc.m_strSerialTempFile.empty()) std::remove(doc.m_strSerialTempFile.c_str());
    doc.m_strSerialTempFile.clear();
    TempFile file = TempFile::Create("serdata", TempFile::Lifetime::Keep);
    if (!file.ok()) {
        std::fprintf(stderr, "%s\n", file.errorText().c_str());
        return;
    }
    doc.m_strSerialTempFile = file.Release();  // the document removes it when it goes
    std::fprintf(stderr, "430 strings TMP file %s\n", doc.m_strSerialTempFile.c_str());
    doc.m_pSerialTextFile = std::fopen(doc.m_strSerialTempFile.c_str(), "wb");
}

}  // namespace

void ChooseSerialChannel(SurveyDoc& doc, const std::string& path, SerialRecording recording,
                         OpenOptions& options) {
    const SerialChannelChoice& brought = options.serial;
    Choice choice;
    if (brought.channel >= 0) {
        choice.channel = brought.channel;
        choice.values = brought.valueCount;
        choice.indexes.assign(brought.channels.begin(), brought.channels.end());
        choice.names = brought.names;
    } else if (!AskForChannel(doc, path, recording, options, choice)) {
        return;
    }
    doc.m_nSerialChannel = choice.channel;
    doc.m_nSerialValues = choice.values;
    doc.m_awSerialChannels = choice.indexes;
    doc.m_aSerialChannelNames = choice.names;
    NameChannels(doc, choice);
    OpenSerialTempFile(doc);
}

void CloseSerialTextFile(SurveyDoc& doc) {
    // Clearing the pointer makes a second call harmless and keeps the document's destructor from
    // closing the stream again.
    if (doc.m_pSerialTextFile) std::fclose(doc.m_pSerialTextFile);
    doc.m_pSerialTextFile = nullptr;
}

}  // namespace tarvex
