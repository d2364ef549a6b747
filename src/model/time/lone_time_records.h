// A lone record out of time order: one record whose time runs against both of its
// neighbours while the neighbours run on with each other, as the records before them do
// (a GPS time an hour back between fixes two seconds apart, a reading dated the next day
// among readings of one day). Such a record is damaged: a reader leaves it out, counts and
// tells it, and never uses it to time, place, interpolate or correct another record. A run
// of records that goes on from a new time (a clock set again, a new session) is no lone
// record: its first record's next neighbour runs on from it, not from the record before.
//
// Every reader of a time series asks this one watch, record by record in file order; the
// verdict on a record comes when the record after it is handed in (or at the end).
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/refused_lines.h"

namespace tarvex {

// The reason a refused record's message gives, and what a line-by-line reader's report says
// of one or many (RefusedLines::Report).
inline constexpr const char* kLoneRecordReason =
    "its time runs against the records before and after it";
inline constexpr const char* kLoneLineLeftOut = "was left out: it lies out of time order";
inline constexpr const char* kLoneLinesLeftOut = "were left out: they lie out of time order";

class LoneRecordWatch {
public:
    // Hands in the next record's time. Returns the verdict on the record handed in before it
    // (true: a lone record, to be left out), or nothing for the first record.
    std::optional<bool> Next(double time);
    // The verdict on the record handed in last, which has no neighbour after it: kept (a
    // record at either end cannot be told from the start of a new run).
    std::optional<bool> Finish();

private:
    bool IsLone(double time, double after) const;

    std::optional<double> m_held;    // the record waiting for its verdict
    std::optional<double> m_before;  // the last record kept before it
    int m_direction = 0;             // +1 times rise, -1 they fall, 0 not known yet
    double m_spacing = 0;            // between the last two records kept that differ
};

// The verdict on each of `times` (in file order): true for a lone record.
std::vector<bool> LoneRecords(std::span<const double> times);

// A reader's records in file order, each held until the record after it gives the verdict:
// a record is kept through the reader's `keep(record)`, or left out through
// `refuse(record, lineNumber, text)` (NoteLoneRecord, or the reader's own tally of refused
// lines). Nothing of a record reaches the document before its verdict.
template <class Record>
class HeldInTimeOrder {
public:
    // The next record and its time: the record held before it is settled, and it waits.
    template <class Keep, class Refuse>
    void Next(double time, Record record, long lineNumber, std::string_view text, Keep&& keep,
              Refuse&& refuse) {
        Settle(m_watch.Next(time), keep, refuse);
        m_record = std::move(record);
        m_lineNumber = lineNumber;
        m_text.assign(text);
        m_holding = true;
    }
    // At the end of the records (or where the reader stops): the last record is kept.
    template <class Keep, class Refuse>
    void Finish(Keep&& keep, Refuse&& refuse) {
        Settle(m_watch.Finish(), keep, refuse);
    }

private:
    template <class Keep, class Refuse>
    void Settle(std::optional<bool> lone, Keep& keep, Refuse& refuse) {
        if (!m_holding) return;
        m_holding = false;
        if (lone.value_or(false))
            refuse(m_record, m_lineNumber, std::string_view(m_text));
        else
            keep(m_record);
    }

    LoneRecordWatch m_watch;
    Record m_record{};
    long m_lineNumber = 0;
    std::string m_text;
    bool m_holding = false;
};

// Notes a lone record in `refused` with kLoneRecordReason. Its verdict came a record late:
// the first line of the file noted stays the first told.
void NoteLoneRecord(RefusedLines& refused, long lineNumber, std::string_view text);

}  // namespace tarvex
