// A big generated survey for the plan-map benchmarks: 20 lines of 50,000 positions, lines
// 500 m apart and positions 1 m apart (scale 100), readings stored newest first, eight
// channels, 50 numbered flags.
#pragma once

#include <vector>

#include "model/records/position.h"
#include "support/views/map/table_source.h"
#include "views/map/map_profiles.h"
#include "views/map/map_scene.h"

namespace tarvex {

constexpr int kLines = 20;
constexpr int kMarks = 50000;
constexpr int kReadingsPerPosition = 4;

struct VectorSurvey : test::TableSource, IProfileValues {
    int channels = 8;
    std::vector<double> values;  // [reading * channels + channel]

    VectorSurvey(int readingsPerPosition, int totalReadings) {
        int reading = 0;
        for (int l = 0; l < kLines; ++l) {
            const int first = static_cast<int>(positions.size());
            for (int m = 0; m < kMarks; ++m) {
                const double time = 1e7 - (l * kMarks + m) * 10.0;
                const int index = readingsPerPosition > 0 ? reading + readingsPerPosition - 1 : -1;
                positions.emplace_back(0, m == 0 ? 1 : 0, m * 100.0, l * 50000.0, l, m, time, index,
                                       readingsPerPosition, 0, 0.0f, 0.0f, 0.0);
                reading += readingsPerPosition;
            }
            lines.emplace_back(first, static_cast<int>(positions.size()) - 1);
        }
        const int n = readingsPerPosition > 0 ? reading : totalReadings;
        flags.assign(n, -1);
        times.resize(n);
        for (int i = 0; i < n; ++i) times[i] = 1e7 - i * 10.0 * kLines * kMarks / n;
        for (int f = 0; f < 50; ++f) flags[static_cast<std::size_t>(f) * n / 50] = f;
        values.resize(static_cast<std::size_t>(n) * channels);
        for (std::size_t i = 0; i < values.size(); ++i) values[i] = 50000.0 + (i * 7919 % 1000);
    }
    int LastReadingIndex() const override { return TableSource::LastReadingIndex(); }
    bool ReadingDeleted(int) const override { return false; }
    bool ValueFlagged(int r, int) const override {
        return r < 0 || r >= static_cast<int>(flags.size());
    }
    double Value(int r, int c) const override {
        return values[static_cast<std::size_t>(r) * channels + c];
    }
};

inline MapTransform FittedTransform() {
    MapTransform t;
    t.view = {0, (kLines - 1) * 50000, (kMarks - 1) * 100, 0};
    ComputeSpans(t.view, false, t.spanX, t.spanY);
    t.cx = 1200 - 2 * 120 - 20;
    t.cy = 900 - 2 * 40 - 20;
    t.mx = 120;
    t.my = 40;
    return t;
}

// The track pass of the survey fitted into the window, as a first paint does it.
inline MapScene FittedTracks(const VectorSurvey& survey) {
    MapSceneOptions opt;
    opt.spreadReadings = true;
    MapScene scene;
    MapSceneBuilder(survey, FittedTransform(), opt, scene).BuildTracks();
    return scene;
}

// The survey with all eight channels stacked along its tracks.
struct StackedOverlay {
    VectorSurvey survey{kReadingsPerPosition, 0};
    ProfileDocument doc;
    MapTransform transform = FittedTransform();
    TMapProfiles profiles;

    StackedOverlay() {
        doc.mapProfiles = true;
        doc.channelCount = survey.channels;
        doc.spreadReadings = true;
        doc.gridBounds = {0, (kLines - 1) * 50000, (kMarks - 1) * 100, 0};
        profiles.PlotAllSensors(doc);
    }

    // What a redraw does: lay the curves out, then one track pass with the curves along it.
    MapScene LayOutAndDraw() {
        const ProfileContext context{survey, survey, doc, &transform};
        profiles.ComputeValueRange(context);
        profiles.ComputeExtent(context);
        MapScene scene;
        MapSceneOptions opt;
        opt.spreadReadings = true;
        MapSceneBuilder builder(survey, transform, opt, scene);
        builder.SetSegmentHook([&](const TPosition& a, const TPosition& b, int start, int last) {
            return profiles.DrawSegment(context, a, b, start, last, &scene);
        });
        builder.BuildTracks();
        profiles.FinishDrawing(scene);
        return scene;
    }
};

}  // namespace tarvex
