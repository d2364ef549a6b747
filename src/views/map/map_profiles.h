// The map's stacked profiles: each chosen channel's readings drawn as a curve that follows
// its survey line, displaced sideways in proportion to the reading. Holds the channel choice,
// the value range, the profile gain and the curves' world extent; the track pass calls
// DrawSegment for every segment it draws.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "model/records/position.h"
#include "views/map/curve_runs.h"
#include "views/map/map_scene.h"
#include "views/map/map_transform.h"

namespace tarvex {

// The readings' values as the overlay reads them.
class IProfileValues {
public:
    virtual ~IProfileValues() = default;
    virtual int LastReadingIndex() const = 0;
    virtual bool ReadingDeleted(int reading) const = 0;
    virtual bool ValueFlagged(int reading, int channel) const = 0;
    virtual double Value(int reading, int channel) const = 0;
};

class TReadingArray;

// The document's readings.
class ReadingArrayValues : public IProfileValues {
public:
    explicit ReadingArrayValues(const TReadingArray* readings) : m_readings(readings) {}
    int LastReadingIndex() const override;
    bool ReadingDeleted(int reading) const override;
    bool ValueFlagged(int reading, int channel) const override;
    double Value(int reading, int channel) const override;

private:
    const TReadingArray* m_readings;
};

// What the overlay reads of the document.
struct ProfileDocument {
    bool mapProfiles = false;   // the document allows the overlay at all
    bool noSavePrompt = false;  // foreign, GPS or auxiliary data
    bool sarvo = false;
    bool kvrDatabase = false;
    bool extraChannel = false;
    bool spreadReadings = false;
    int channelCount = 0;
    WorldRect gridBounds;
    std::vector<std::string> channelNames;
};

// Everything one call works on: geometry, values, the document's flags and (for drawing)
// the map's transform.
struct ProfileContext {
    const IMapSceneSource& geometry;
    const IProfileValues& values;
    const ProfileDocument& doc;
    const MapTransform* transform = nullptr;
};

// Program-wide: the last channel choice of any map view, so a new one starts from it.
struct MapProfileSelection {
    std::vector<int> selection;
    int count = 0;
};
MapProfileSelection& GlobalMapProfileSelection();

// One channel of the sensor dialog.
struct SensorEntry {
    std::string name;
    bool ticked = false;
};
// Runs the dialog on the entries; false on Cancel.
using SensorChooser = std::function<bool(std::vector<SensorEntry>& entries)>;

class TMapProfiles {
public:
    TMapProfiles();

    void InitSensorSelection(const ProfileDocument& doc);
    int CountLines(const ProfileContext& c) const;

    // Command bodies; true when something changed (the view then lays out and redraws).
    bool PlotAllSensors(const ProfileDocument& doc);
    bool PlotNoSensors(const ProfileDocument& doc);
    bool SetupSensors(const ProfileDocument& doc, const SensorChooser& choose);
    bool ZoomIn(const ProfileDocument& doc);
    bool ZoomOut(const ProfileDocument& doc);

    void ComputeValueRange(const ProfileContext& c);
    // Curve bounds of all lines; 0 when the overlay is off.
    int ComputeExtent(const ProfileContext& c);
    // One segment's curves: into `out` (needs c.transform) or, when out is null, into the
    // curve bounds. 1 when readings were processed.
    int DrawSegment(const ProfileContext& c, const TPosition& a, const TPosition& b, int lineStart,
                    int last, MapScene* out);
    // Strokes what the curves still hold back; call once after the track pass.
    void FinishDrawing(MapScene& out);

    int PlottedCount() const { return m_nPlotted; }
    double Scale() const { return m_dScale; }
    void SetScale(double scale) { m_dScale = scale; }
    bool IsSelected(int channel) const;
    int ChannelCount() const { return m_nChannelCount; }
    bool AllSensors() const { return m_bAllSensors; }
    std::int32_t Colour(int channel) const { return m_aColours[channel % 16]; }
    // World bounds of the curves after ComputeExtent.
    double m_dMaxX = 0, m_dMaxY = 0, m_dMinX = 0, m_dMinY = 0;
    double m_dOverallMax = 0, m_dOverallMin = 0, m_dMiddle = 0;
    std::vector<double> m_aMin, m_aMax, m_aMean;

private:
    void SizeChannels(int count);

    std::vector<double> m_aBaseX, m_aBaseY;
    std::vector<CurveRuns> m_aRuns;  // per channel: the curve drawn so far
    double m_dUx = 1.0, m_dUy = 1.0;
    std::vector<int> m_aSelection;
    bool m_bAllSensors = false;
    int m_nChannelCount = 2;
    std::int32_t m_aColours[16];
    int m_nPlotted = 0;
    double m_dScale = 1.0;
    int m_nLayoutLines = -1;  // undeleted lines at the last layout
};

}  // namespace tarvex
