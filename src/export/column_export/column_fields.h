// Right-aligned fields of column-file rows, formatted in the C locale without printf, so
// that a million-row export is not spent in the formatter. Every field gives the same text
// as the printf format named beside it.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace tarvex {

// A row under construction: the text it is appended to and where the row began, so that a
// field knows whether it has a left neighbour.
struct ColumnRow {
    std::string& out;
    size_t start;
    explicit ColumnRow(std::string& text) : out(text), start(text.size()) {}
    bool Empty() const { return out.size() == start; }
};

// The text right-aligned in width characters. A text that fills its width would merge with
// the field before it; it then gets one blank in front.
void AppendColumn(ColumnRow& row, std::string_view text, int width);
// "%<width>.<precision>f"
void AppendFixedColumn(ColumnRow& row, double value, int width, int precision);
// "%<width>.3f" of thousandths / 1000.0
void AppendThousandthsColumn(ColumnRow& row, double thousandths, int width);
// "%<width>d"
void AppendIntColumn(ColumnRow& row, long value, int width);
// "%.2d": at least two digits.
void AppendTwoDigits(std::string& out, int value);
// A blank, the values with "%.2d" joined by the separators in turn, and a blank:
// " 10:22:31.50 " from {10, 22, 31, 50} and "::.".
void AppendDigitGroups(std::string& out, std::initializer_list<int> values,
                       std::string_view separators);

// "%.<precision>f" of a value, for the fields above and for tests.
std::string FixedText(double value, int precision);

}  // namespace tarvex
