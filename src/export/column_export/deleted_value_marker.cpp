/*
 * Builds the text that stands in a row for a deleted reading by running a printf format over a
 * marker string. A format from the settings reaches snprintf only once the check here accepts it;
 * otherwise the built-in one is used.
 */
#include "export/column_export/deleted_value_marker.h"

#include <cctype>
#include <cstdio>

#include "settings/export_file_settings.h"

namespace tarvex {
namespace {

constexpr const char* kDefaultFormat = " \"%9s\"";

std::string FormatOne(const std::string& format, const std::string& text) {
    // This first call only measures; the buffer gets one char more for the terminating null, which
    // resize then cuts off.
    const int n = std::snprintf(nullptr, 0, format.c_str(), text.c_str());
    if (n <= 0) return {};
    std::string out(static_cast<size_t>(n) + 1, '\0');
    std::snprintf(out.data(), out.size(), format.c_str(), text.c_str());
    out.resize(static_cast<size_t>(n));
    return out;
}

}  // namespace

bool IsSafeMarkerFormat(std::string_view format) {
    int conversions = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') continue;
        ++i;
        if (i < format.size() && format[i] == '%') continue;
        if (i < format.size() && format[i] == '-') ++i;
        size_t digits = 0;
        while (i < format.size() && std::isdigit(static_cast<unsigned char>(format[i]))) {
            ++i;
            ++digits;
        }
        // A width beyond three digits is no column layout anyone means.
        if (digits > 3 || i >= format.size() || format[i] != 's') return false;
        ++conversions;
    }
    return conversions == 1;
}

std::string DeletedValueMarker(const ExportFileSettings& settings) {
    if (!settings.m_bDeletedUseDefault) return FormatOne("%12s", settings.m_strDeletedMarker);
    const std::string& stored = settings.m_strDeletedFormat;
    // With the empty text the default format gives a space, then nine blanks in quotes: 12
    // characters, the minimum width of "%12s".
    return FormatOne(IsSafeMarkerFormat(stored) ? stored : kDefaultFormat, "");
}

}  // namespace tarvex
