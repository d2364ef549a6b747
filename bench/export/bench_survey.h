// A big magnetometer survey built in memory for the export benchmarks: readings newest
// first, ten readings per position, a hundred positions per line walked back and forth,
// and a base-station recording over the same hours.
#pragma once

#include <memory>

#include "model/document/survey_doc.h"

namespace tarvex::bench {

struct BenchSurvey {
    explicit BenchSurvey(int readings);
    std::unique_ptr<SurveyDoc> survey;
    std::unique_ptr<SurveyDoc> base;
};

}  // namespace tarvex::bench
