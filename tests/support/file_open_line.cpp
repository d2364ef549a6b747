/*
 * Looks the key up in the list OpenFilters builds from the registry and turns the first match's
 * index into a place, so index 0 gives 1.
 */
#include "support/file_open_line.h"

#include <stdexcept>
#include <string>

#include "app/open/file_open.h"

namespace tarvex::test {

int FileOpenLine(std::string_view key, const FormatRegistry& formats) {
    const auto lines = OpenFilters(formats);
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i]->key == key) return static_cast<int>(i) + 1;
    throw std::invalid_argument("File > Open has no line \"" + std::string(key) + "\"");
}

}  // namespace tarvex::test
