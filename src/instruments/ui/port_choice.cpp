/*
 * Fills a port combo once, on construction, and translates between its entries and 0-based COM
 * indexes, going through the number in the port name when a list exists and through the position
 * when not.
 */
#include "instruments/ui/port_choice.h"

#include <algorithm>

#include <wx/choice.h>

#include "platform/serial_port_names.h"

namespace tarvex {
namespace {

constexpr int kUnlistedPorts = 256;

}  // namespace

PortChoice::PortChoice(wxChoice& choice) : m_choice(choice) {
    m_listed = ListSerialPortNames(m_names);
    if (m_listed) {
        for (const std::string& name : m_names) m_choice.Append(wxString::FromUTF8(name));
    } else {
        for (int n = 1; n <= kUnlistedPorts; ++n) m_choice.Append("COM" + std::to_string(n));
    }
}

void PortChoice::SelectComIndex(int comIndex) {
    int entry = -1;
    if (m_listed) {
        for (std::size_t i = 0; i < m_names.size(); ++i)
            if (ComNumberOfName(m_names[i]) == comIndex + 1) entry = static_cast<int>(i);
    }
    // No entry carries that number, so comIndex is tried as a position: 2 picks the third entry if
    // there is one, while -1 or an index past the end picks the first.
    if (entry < 0)
        entry = comIndex >= 0 && comIndex < static_cast<int>(m_choice.GetCount()) ? comIndex : 0;
    if (entry < static_cast<int>(m_choice.GetCount())) m_choice.SetSelection(entry);
}

int PortChoice::SelectedComIndex() const {
    const int entry = std::max(0, m_choice.GetSelection());
    if (!m_listed) return entry;
    if (entry >= static_cast<int>(m_names.size())) return 0;
    return ComNumberOfName(m_names[static_cast<std::size_t>(entry)]) - 1;
}

}  // namespace tarvex
