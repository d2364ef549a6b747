// What "Export KVR File" shows and checks, without the window: the sources that can feed
// each of the 16 KVR fields (channels of a time-merged set, or of a KVR database), the lines
// to export and the choice written into the documents on "Export Now".
#pragma once

#include <string>
#include <vector>

namespace tarvex {

class SurveyDoc;

class ExportKvrModel {
public:
    struct Source {
        std::string text;
        int doc;      // place in the survey list; -1 the exporting document; -2 none
        int channel;  // channel, or kKvrReadingIndexSource; -1 for NONE, TIME and DATE
    };

    explicit ExportKvrModel(SurveyDoc& doc);
    // False after a refusal (reported): the dialog ends with Cancel.
    bool Build();

    SurveyDoc& document() const { return *m_doc; }
    const std::vector<Source>& sources() const { return m_sources; }
    int SourceOf(int field) const { return m_map[static_cast<std::size_t>(field)]; }
    // Maps a source to a field; the TIME field keeps its source ("CANNOT CHANGE THIS FIELD").
    bool Map(int field, int source);
    // Grid line indices, last line first, and their text.
    const std::vector<int>& lines() const { return m_lines; }
    std::vector<std::string> LineTexts() const;

    // Writes the mapping, export flags and line choice into the documents once the output
    // file is accepted; false keeps the dialog open.
    bool ExportNow(const std::string& path, bool confirmed, const std::vector<bool>& lineSelected);

    const std::vector<SurveyDoc*>& takingPart() const { return m_surveys; }
    const std::vector<SurveyDoc*>& bases() const { return m_bases; }
    const std::string& path() const { return m_path; }

private:
    int AddSource(const std::string& text, int doc, int channel);
    SurveyDoc* DocOf(const Source& s) const;

    SurveyDoc* m_doc;
    std::vector<Source> m_sources;
    std::vector<int> m_map = std::vector<int>(16, 0);
    int m_timeItem = 0;
    std::vector<int> m_lines;
    std::vector<SurveyDoc*> m_surveys, m_bases;
    std::string m_path;
};

}  // namespace tarvex
