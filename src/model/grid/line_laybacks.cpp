/*
 * Turns the undeleted lines into rows of text and takes edited texts back by row position. Storing
 * builds the rows afresh to find each text's line, so lines must not be added, deleted or
 * reordered between showing the table and storing it. The copy is taken before such an edit and
 * written back only through Restore.
 */
#include "model/grid/line_laybacks.h"

#include <cstdio>
#include <optional>

#include "model/grid/line_array.h"
#include "platform/dialog_number_text.h"

namespace tarvex {
namespace {

constexpr int kUnnumberedLine = 9999;

bool ReadLayback(const std::string& text, double& value) {
    const std::optional<double> read = ParseWholeNumber(text);
    if (!read || *read < kMinLayback || *read > kMaxLayback) return false;
    value = *read;
    return true;
}

}  // namespace

std::vector<LaybackRow> LaybackRows(TLineArray& lines) {
    std::vector<LaybackRow> rows;
    // With no lines the last index is -1 and the result is empty.
    for (int line = lines.GetLastIndex(); line >= 0; --line) {
        if (lines.IsDeleted(line)) continue;
        LaybackRow row;
        row.line = line;
        const int number = lines.GetLineNumber(line);
        row.number = number == kUnnumberedLine ? "No line" : std::to_string(number);
        char text[64];
        std::snprintf(text, sizeof text, "%lg", lines.GetLayback(line));
        row.layback = text;
        rows.push_back(std::move(row));
    }
    return rows;
}

int StoreLaybacks(TLineArray& lines, const std::vector<std::string>& texts) {
    const std::vector<LaybackRow> rows = LaybackRows(lines);
    std::vector<double> values(rows.size(), 0.0);
    // Everything is read before anything is stored, so a refused row leaves every line as
    // it was rather than half the table written.
    for (std::size_t i = 0; i < rows.size() && i < texts.size(); ++i)
        if (!ReadLayback(texts[i], values[i])) return static_cast<int>(i);
    for (std::size_t i = 0; i < rows.size() && i < texts.size(); ++i)
        lines.SetLayback(rows[i].line, values[i]);
    return -1;
}

std::string LaybackRefusedMessage(const LaybackRow& row, const std::string& text) {
    return "Line " + row.number + ": \"" + std::string(kLaybackColumn) +
           "\" must be a number from " + TypedNumberText(kMinLayback) + " to " +
           TypedNumberText(kMaxLayback) + ", not \"" + text + "\".";
}

}  // namespace tarvex

namespace tarvex {

LineArrayCopy::LineArrayCopy(TLineArray& lines)
    : m_lines(lines), m_copy(std::make_unique<TLineArray>(lines.GetPositions())) {
    lines.CopyTo(*m_copy);
}

// Defined here because the header only forward-declares TLineArray, and unique_ptr needs the
// complete type to delete it.
LineArrayCopy::~LineArrayCopy() = default;

void LineArrayCopy::Restore() { m_copy->CopyTo(m_lines); }

}  // namespace tarvex
