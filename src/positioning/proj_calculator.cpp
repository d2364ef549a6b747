/*
 * Converts one longitude and latitude, typed as text, into a target system and formats the result
 * as text. The constructor builds both systems and the transformer once, and Convert reuses them
 * for each point.
 */
#include "positioning/proj_calculator.h"

#include <cstdio>

#include "platform/c_locale.h"
#include "positioning/gps_datum.h"
#include "positioning/proj_library.h"
#include "positioning/utm_setup.h"

namespace tarvex {

ProjCalculator::ProjCalculator(const std::string& targetDefinition) {
    m_source = projlib::Crs::Create(BuildProjLatLongDefinition(), &m_error);
    // Each step runs only if the one before it succeeded, so m_error keeps the first reason and
    // m_transformer stays null after any failure.
    if (m_source) m_target = projlib::Crs::Create(targetDefinition, &m_error);
    if (m_target) m_transformer = projlib::Transformer::Create(*m_source, *m_target, &m_error);
}

// Defined here because unique_ptr needs the complete Crs and Transformer types to delete them, and
// the header only declares them.
ProjCalculator::~ProjCalculator() = default;

bool ProjCalculator::Convert(const std::string& longitudeText, const std::string& latitudeText,
                             std::string& xText, std::string& yText) const {
    xText.clear();
    yText.clear();
    if (!Ready()) return false;
    constexpr double kDegToRad = 0.017453292519943295;
    constexpr double kRadToDeg = 57.29577951308232;
    const std::optional<double> longitude = ParseLatLonText(longitudeText, 'W');
    const std::optional<double> latitude = ParseLatLonText(latitudeText, 'S');
    if (!longitude || !latitude) return false;
    // Transform takes radians for the geographic source, longitude first.
    double x = *longitude * kDegToRad;
    double y = *latitude * kDegToRad;
    if (!m_transformer->Transform(x, y)) return false;
    CLocaleScope c;
    char buf[64];
    const bool degrees = m_target->IsLatLong();
    const char* format = degrees ? "%.9lf" : "%.3lf";
    const double factor = degrees ? kRadToDeg : 1.0;
    std::snprintf(buf, sizeof buf, format, x * factor);
    xText = buf;
    std::snprintf(buf, sizeof buf, format, y * factor);
    yText = buf;
    return true;
}

}  // namespace tarvex
