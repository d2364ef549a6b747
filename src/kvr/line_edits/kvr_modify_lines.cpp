#include "kvr/line_edits/kvr_modify_lines.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "kvr/line_edits/kvr_line_stream.h"
#include "model/containers/position_array.h"
#include "model/document/survey_doc.h"
#include "model/grid/grid.h"
#include "model/grid/line_array.h"

namespace tarvex::kvr {

namespace {

int LeadingInt(const std::string& text) {
    return static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
}
float LeadingFloat(const std::string& text) { return static_cast<float>(LeadingNumber(text)); }

// The header's 8 characters blanked, the new text from the left.
void SetLineText(LineHeader& header, const std::string& text) {
    header.lineText.fill(' ');
    std::memcpy(header.lineText.data(), text.data(), std::min<std::size_t>(text.size(), 8));
}

RecordBytes LagRecordOf(float lag) {
    char text[64];
    std::snprintf(text, sizeof text, " %f", lag);
    return EncodeLagRecord(text, Filler::Zeros);
}

void UpdateDocument(SurveyDoc& doc, const std::vector<KvrLineChange>& changes) {
    if (!doc.m_pLineArray || !doc.m_pGrid || !doc.m_pPositionArray) return;
    TLineArray& lines = *doc.m_pLineArray;
    TPositionArray& positions = *doc.m_pPositionArray;
    // Every document line is matched by its number before any is renumbered, so that two
    // lines swapping numbers do not find each other.
    std::vector<int> found(changes.size(), -1);
    for (std::size_t w = 0; w < changes.size(); ++w)
        for (int i = doc.m_pGrid->GetLastLine(); i >= doc.m_pGrid->GetFirstLine() && i >= 0; --i)
            if (lines.GetLineNumber(i) == changes[w].oldNumber) {
                found[w] = i;
                break;
            }
    for (std::size_t w = 0; w < changes.size(); ++w) {
        if (found[w] < 0) continue;
        const int number = LeadingInt(changes[w].numberText);
        const float lag = LeadingFloat(changes[w].lagText);
        const int last = lines.GetLastIndex(found[w]);
        for (int p = lines.GetFirstIndex(found[w]); p <= last; ++p) {
            positions.SetLine(p, number);
            positions.SetLag(p, lag);
        }
    }
}

}  // namespace

bool ModifyKvrLines(const std::string& path, const std::vector<KvrLineChange>& changes,
                    SurveyDoc* doc) {
    KvrRewrite rewrite(path);
    if (!rewrite.Begin()) return false;
    LineHeader header;
    RecordBytes headerBytes, lag;
    bool ok = true;
    std::size_t w = 0;
    for (; ok && rewrite.in().NextLine(header, headerBytes, lag); ++w) {
        if (w < changes.size()) {
            // The changes follow the lines as they were listed: a database that no longer
            // holds them there is not rewritten with another line's number and lag.
            if (header.LineNumber() != changes[w].oldNumber)
                // nothing left out: the missing line is told, and nothing is rewritten
                return rewrite.RefuseMissingLine(changes[w].oldNumber);
            SetLineText(header, changes[w].numberText);
            // Only the text changes: the indices and the filler stay as the file had them.
            std::memcpy(headerBytes.data(), header.lineText.data(), header.lineText.size());
            lag = LagRecordOf(LeadingFloat(changes[w].lagText));
        }
        ok = rewrite.writer().Append(headerBytes) && rewrite.writer().Append(lag) &&
             rewrite.CopyData();
    }
    if (ok && w < changes.size() && !rewrite.in().damaged())
        return rewrite.RefuseMissingLine(changes[w].oldNumber);
    if (!rewrite.Finish(ok)) return false;
    if (doc) UpdateDocument(*doc, changes);
    return true;
}

}  // namespace tarvex::kvr
