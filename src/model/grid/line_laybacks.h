// The laybacks of a survey's lines as the "Individual line laybacks" table shows them: one
// row per undeleted line, the last line first, and the texts typed into the rows stored
// back into the same lines.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace tarvex {

class TLineArray;

// The laybacks a line takes, in metres (the one-line dialog takes the same).
constexpr double kMinLayback = 0.0;
constexpr double kMaxLayback = 1e37;
// The heading of the table's layback column, which its refusals name.
constexpr const char* kLaybackColumn = "Layback (m)";

struct LaybackRow {
    int line = 0;         // index into the line array
    std::string number;   // "%d", or "No line" for the unnumbered line 9999
    std::string layback;  // "%lg", metres
};

// Walks the line array from its last line down to line 0, skipping deleted lines.
std::vector<LaybackRow> LaybackRows(TLineArray& lines);

// Reads every text (one per row, in the order of LaybackRows) and stores it as the layback
// of the row's line. A text that is not wholly a number from kMinLayback to kMaxLayback
// stores nothing at all: the result is the index of the first such row, or -1 when every
// layback was stored.
int StoreLaybacks(TLineArray& lines, const std::vector<std::string>& texts);

// The refusal of a row, naming its line and the column: "Line 3: "Layback (m)" must be a
// number from 0 to 1e+37, not "abc"."
std::string LaybackRefusedMessage(const LaybackRow& row, const std::string& text);

}  // namespace tarvex

namespace tarvex {

// A copy of a line array taken before a dialog in which the laybacks can be edited, put
// back when that dialog is cancelled.
class LineArrayCopy {
public:
    explicit LineArrayCopy(TLineArray& lines);
    ~LineArrayCopy();
    LineArrayCopy(const LineArrayCopy&) = delete;
    LineArrayCopy& operator=(const LineArrayCopy&) = delete;
    void Restore();

private:
    TLineArray& m_lines;
    std::unique_ptr<TLineArray> m_copy;
};

}  // namespace tarvex
