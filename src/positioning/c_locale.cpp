/*
 * Switches the calling thread to the "C" locale while a CLocaleScope lives, then restores the
 * previous one.
 */
#include "positioning/c_locale.h"

namespace tarvex {

namespace {
locale_t CLocale() {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return c;
}
}  // namespace

CLocaleScope::CLocaleScope() : m_previous(uselocale(CLocale())) {}

CLocaleScope::~CLocaleScope() { uselocale(m_previous); }

}  // namespace tarvex
