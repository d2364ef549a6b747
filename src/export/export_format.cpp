/*
 * Keeps the export format descriptors in one registry and answers look-ups by stored number. The
 * built-in list passes through ExportFormatRegistry::Add when ExportFormats() is first called, and
 * the free functions query that same registry, so a format added or removed later shows in their
 * answers. Look-ups hand out pointers and references into the map, good until that entry is
 * removed.
 */
#include "export/export_format.h"

#include <stdexcept>

namespace tarvex {
namespace {

// The program's formats: one entry each.
std::vector<ExportFormatInfo> ProgramExportFormats() {
    constexpr unsigned kBoth = kOfferedByColumnExport | kOfferedByChannelExport;
    return {
        {.stored = kFormatSurfer,
         .name = "Surfer",
         .choiceText = "Surfer",
         .extension = "dat",
         .filter = "Surfer files (*.dat)|*.dat;*.DAT",
         .layout = {},
         .offeredBy = kBoth},
        {.stored = kFormatGeosoft,
         .name = "Geosoft",
         .choiceText = "Geosoft",
         .extension = "xyz",
         .filter = "Geosoft files (*.xyz)|*.xyz;*.XYZ",
         .layout = {.headerPrefix = '/', .lineRecords = true},
         .offeredBy = kBoth},
        {.stored = kFormatText,
         .name = "Text",
         .choiceText = "Text (Space Delimited)",
         .extension = "txt",
         .filter = "Text files (*.txt)|*.txt;*.TXT",
         .layout = {},
         .offeredBy = kOfferedByChannelExport},
        // Written by the KVR database's export and Save, offered by no format choice.
        {.stored = kFormatKvr,
         .name = "KVR",
         .choiceText = "",
         .extension = "kvr",
         .filter = "KVR files (*.kvr)|*.kvr;*.KVR",
         .layout = {},
         .offeredBy = 0},
    };
}

}  // namespace

void ExportFormatRegistry::Add(ExportFormatInfo format) {
    if (format.stored < 0)
        throw std::invalid_argument("export format \"" + format.name +
                                    "\": a stored number is never negative");
    // Looked up first because emplace on a taken key would drop the new descriptor without a word.
    if (const ExportFormatInfo* taken = Find(format.stored)) {
        if (*taken == format) return;
        throw std::invalid_argument("export format \"" + format.name + "\": the stored number " +
                                    std::to_string(format.stored) + " is taken by \"" +
                                    taken->name + "\"; the next free number is " +
                                    std::to_string(NextFreeNumber()));
    }
    const int stored = format.stored;
    m_formats.emplace(stored, std::move(format));
}

void ExportFormatRegistry::Remove(int stored) { m_formats.erase(stored); }

const ExportFormatInfo* ExportFormatRegistry::Find(int stored) const {
    const auto at = m_formats.find(stored);
    return at == m_formats.end() ? nullptr : &at->second;
}

std::vector<const ExportFormatInfo*> ExportFormatRegistry::OfferedBy(ExportOffer offer) const {
    std::vector<const ExportFormatInfo*> offered;
    // The map runs in ascending key order, so the front entry is the lowest stored number, which
    // ColumnFormatOf relies on.
    for (const auto& [stored, format] : m_formats)
        if (format.offeredBy & offer) offered.push_back(&format);
    return offered;
}

int ExportFormatRegistry::NextFreeNumber() const {
    // Gaps are not filled: with 0 to 3 registered the answer is 4, and still 4 after 1 is removed.
    return m_formats.empty() ? 0 : m_formats.rbegin()->first + 1;
}

ExportFormatRegistry& ExportFormats() {
    // The initializer runs once, on the first call. Should Add throw there, the registry stays
    // unbuilt and the next call tries again.
    static ExportFormatRegistry registry = [] {
        ExportFormatRegistry program;
        for (ExportFormatInfo& format : ProgramExportFormats()) program.Add(std::move(format));
        return program;
    }();
    return registry;
}

const ExportFormatInfo& ExportFormatOrText(int stored) {
    const ExportFormatRegistry& formats = ExportFormats();
    if (const ExportFormatInfo* format = formats.Find(stored)) return *format;
    // Dereferenced without a test, so the Text entry has to stay registered.
    return *formats.Find(kFormatText);
}

bool IsColumnFormat(int stored) {
    const ExportFormatInfo* format = ExportFormats().Find(stored);
    // An unknown number gives false here; it does not fall back to Text.
    return format && (format->offeredBy & kOfferedByColumnExport);
}

int ColumnFormatOf(int stored) {
    if (IsColumnFormat(stored)) return stored;
    const auto offered = ExportFormats().OfferedBy(kOfferedByColumnExport);
    // A stored 2 (Text) is not a column format and gives 0, Surfer, the lowest one offered; a
    // stored 1 stays 1.
    return offered.empty() ? kFormatSurfer : offered.front()->stored;
}

}  // namespace tarvex
