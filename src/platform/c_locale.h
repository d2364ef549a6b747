// Numbers in descriptors, set-up files and PROJ definitions are data: they are always
// written and read with "." as the decimal point, whatever locale the GUI put in force.
#pragma once

#include <locale.h>

#include <string>

namespace tarvex {

// Switches this thread to the C locale while it lives (uselocale is per thread, so the
// GUI's own formatting elsewhere is not disturbed).
class CLocaleScope {
public:
    CLocaleScope();
    ~CLocaleScope();
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
    locale_t m_previous;
};

// The shortest plain decimal text that reads back as the same value ("5700000.5",
// "0.9996"), for number fields the user edits.
std::string FieldNumberText(double value);
// The same for a value a file writes with `decimals` places ("%.6f"): the field shows what
// the file will hold ("90" for 89.99999998824843 at six places), not digits it drops.
std::string FieldNumberText(double value, int decimals);

}  // namespace tarvex
