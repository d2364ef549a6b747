// The file formats of the column and channel exports, one descriptor each. The stored number
// is what a survey grid keeps as its export format and the settings file as the last one
// used; the two exports share it, so a number never changes and a new format takes the next
// free one (ExportFormats().NextFreeNumber()). The dialogs list the formats their export
// offers, the exports take their names, extensions and row layout from here.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace tarvex {

enum ExportFormat { kFormatSurfer = 0, kFormatGeosoft = 1, kFormatText = 2, kFormatKvr = 3 };

// The exports whose format choice offers a format.
enum ExportOffer : unsigned {
    kOfferedByColumnExport = 1u << 0,   // the survey column export ("Export Setting")
    kOfferedByChannelExport = 1u << 1,  // the multi-channel export
};

// What tells the text of one column format from another's, header and rows alike.
struct ColumnLayout {
    char headerPrefix = 0;     // before the header's first name, in that name's width
    bool lineRecords = false;  // a "LINE <number>" record before the rows of each line
    bool operator==(const ColumnLayout&) const = default;
};

struct ExportFormatInfo {
    int stored = 0;          // the ExportFormat number
    std::string name;        // in progress titles ("Surfer output: <file>") and messages
    std::string choiceText;  // the line of the dialogs' format choice
    std::string extension;   // of the file names the exports propose
    std::string filter;      // of the file dialog
    ColumnLayout layout;
    unsigned offeredBy = 0;  // ExportOffer bits; none for a format only a command writes
    bool operator==(const ExportFormatInfo&) const = default;
};

class ExportFormatRegistry {
public:
    // Adds a format. The same descriptor again changes nothing; another under a stored
    // number taken is refused with std::invalid_argument naming both and the next free
    // number.
    void Add(ExportFormatInfo format);
    void Remove(int stored);

    const ExportFormatInfo* Find(int stored) const;
    // The formats an export offers, by stored number: the lines of its format choice.
    std::vector<const ExportFormatInfo*> OfferedBy(ExportOffer offer) const;
    // One more than the largest stored number: what a new format takes.
    int NextFreeNumber() const;

private:
    std::map<int, ExportFormatInfo> m_formats;  // by stored number; entries never move
};

// The program's export formats, filled on first use from its one list.
ExportFormatRegistry& ExportFormats();

// The descriptor of a stored number; Text's for a number no format has (the channel export
// writes such rows as plain text, and names its file so).
const ExportFormatInfo& ExportFormatOrText(int stored);

// Whether the column export writes the format.
bool IsColumnFormat(int stored);

// The format the column export offers for a stored value: the value itself when the column
// export writes it, else its first format (a channel export may have left text, and an
// edited settings file anything).
int ColumnFormatOf(int stored);

}  // namespace tarvex
