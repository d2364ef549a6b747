/*
 * Formats the strings of the profile window with fixed printf patterns; the time functions first
 * split a time code into calendar parts through Parts.
 */
#include "views/plots/profile_text.h"

#include <cstdio>

#include "model/numeric/printf_text.h"
#include "model/time/time_code.h"
#include "platform/seconds_date_text.h"

namespace tarvex {

namespace {

TDateTimeParts Parts(double timeCode, int baseYear) {
    TDateTimeParts p;
    TimeCodeToDateTime(p, timeCode, baseYear);
    return p;
}

}  // namespace

std::string ProfileTitle(const TPosition& from, const TPosition& to) {
    return PrintfText("Plotting of readings from Line %d mark %d to line %d mark %d", from.m_nLine,
                      from.m_nMark, to.m_nLine, to.m_nMark);
}

std::string SpectrumTitle(const std::string& channel, const TPosition& from, const TPosition& to,
                          int nDft) {
    return PrintfText("Plotting spectrum of %s from Line %d mark %d to line %d mark %d     NDFT:%d",
                      channel.c_str(), from.m_nLine, from.m_nMark, to.m_nLine, to.m_nMark, nDft);
}

std::string FormatEndTime(double timeCode, int baseYear) {
    const TDateTimeParts p = Parts(timeCode, baseYear);
    // A precision pads whole numbers with zeros: 7 milliseconds print as 007.
    return PrintfText("%.2d:%.2d:%.2d.%.3d", p.hour, p.minute, p.second, p.milliseconds);
}

std::string FormatAxisTime(double timeCode, int baseYear) {
    const TDateTimeParts p = Parts(timeCode, baseYear);
    return PrintfText("%.2d:%.2d:%.2d", p.hour, p.minute, p.second);
}

std::string FormatStatusDateTime(double timeCode, int baseYear) {
    const TDateTimeParts p = Parts(timeCode, baseYear);
    // Milliseconds get at least two digits here, not three: 7 prints as 07 and 123 as 123.
    return PrintfText("%.2d/%.2d/%.2ld %.2d:%.2d:%.2d.%.2d", p.month, p.day,
                      DateTextYear(p.fullYear), p.hour, p.minute, p.second, p.milliseconds);
}

std::string FormatReadingNumber(int number) { return PrintfText("Reading Number: %d", number); }

std::string FormatFieldValue(int worldValue) {
    // World values are thousandths: 48123 prints as 48.123.
    return PrintfText("FIELD: %.3f", worldValue / 1000.0);
}

std::string FormatFrequencyPeriod(double f) {
    // Zero and negative frequencies show period 0.
    int period = 0;
    if (f > 0) {
        const double p = 1.0 / f;
        // The period is cut to a whole number, so a frequency of 0.3 prints as 0.3/3. Very small
        // frequencies stop at the largest int, because converting a larger double to int is
        // undefined.
        period = p >= 2147483647.0 ? 2147483647 : static_cast<int>(p);
    }
    return PrintfText("%.4g/%d", f, period);
}

std::string FormatFixed2(double value) { return PrintfText("%.2f", value); }

}  // namespace tarvex
