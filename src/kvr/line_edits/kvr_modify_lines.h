// Giving the lines of a KVR database new numbers and lags: every line header and LAG
// record is rewritten, and the document read from the database follows.
#pragma once

#include <string>
#include <vector>

namespace tarvex {

class SurveyDoc;

namespace kvr {

// What the modify list holds for one line, in file order.
struct KvrLineChange {
    int oldNumber = 0;       // the number the file had (how the document's line is found)
    std::string numberText;  // the new number as text, at most 8 characters are used
    std::string lagText;     // the new lag as text; its leading number is written
};

// Rewrites the database at path (new format) through a temporary file in its folder; line
// w of the file takes changes[w] (lines beyond the list keep their records). With a
// document, the positions of each line it holds under the old number take the new number
// and lag. False, after a message, when the file cannot be read or written; the database
// and the document are then unchanged.
bool ModifyKvrLines(const std::string& path, const std::vector<KvrLineChange>& changes,
                    SurveyDoc* doc);

}  // namespace kvr
}  // namespace tarvex
