/*
 * Splits the last path component at its dots and builds the prefix from the last two parts, once
 * the third from the end reads "survey".
 */
#include "export/survey_export_prefix.h"

#include <strings.h>

#include <vector>

namespace tarvex {

std::string MakeSurveyExportPrefix(const std::string& name, int& found) {
    found = 0;
    if (name.size() >= 1024) return "";
    const std::size_t slash = name.find_last_of('/');
    const std::string file = slash == std::string::npos ? name : name.substr(slash + 1);
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t dot; (dot = file.find('.', start)) != std::string::npos; start = dot + 1)
        parts.push_back(file.substr(start, dot - start));
    parts.push_back(file.substr(start));
    // Extra dots stay in the base: a.b.survey.raw.txt has five parts and still gives
    // "Export.raw.txt.".
    if (parts.size() < 4) return "";
    const std::string& survey = parts[parts.size() - 3];
    if (survey.size() != 6 || strcasecmp(survey.c_str(), "survey") != 0) return "";
    found = 1;
    return "Export." + parts[parts.size() - 2] + "." + parts.back() + ".";
}

}  // namespace tarvex
