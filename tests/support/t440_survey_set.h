// Made-up T-440 survey file sets: the survey text and the three record files, each record
// line ending CR LF, oldest first as the instrument writes them.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tarvex::test {

// A magnetometer line: values in thousandths (value2 < 0: none), stamp "mm/dd/yy hh:mm:ss.mmm".
std::string T440MagLine(long value1, long value2, const std::string& stamp);
// A GPS line: the sentence (with its "*hh"), then the stamp.
std::string T440GpsLine(const std::string& sentence, const std::string& stamp);

struct T440SurveySet {
    std::string surveyLine = "Test survey 05/06/10 10:00:00.000";
    std::vector<std::string> mag, gps, keys;  // whole lines with their ends
    bool lowerCaseNames = false;              // "name.survey.440.landmag", as some tools write them

    // Writes NAME.SURVEY and the record files into the folder; the survey file's path.
    std::filesystem::path Write(const std::filesystem::path& folder, const std::string& name) const;
};

}  // namespace tarvex::test
