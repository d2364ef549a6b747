// The serial port combo of the download dialogs: the machine's ports as "COMn (/dev/...)",
// or "COM1".."COM256" when the system cannot list them; entries map to 0-based COM indexes.
#pragma once

#include <string>
#include <vector>

class wxChoice;

namespace tarvex {

class PortChoice {
public:
    // Lists the ports into the combo.
    explicit PortChoice(wxChoice& choice);

    // Selects the entry of a 0-based COM index; without such an entry, the entry at that
    // position, else the first.
    void SelectComIndex(int comIndex);
    // The 0-based COM index of the selected entry.
    int SelectedComIndex() const;

    const std::vector<std::string>& names() const { return m_names; }

private:
    wxChoice& m_choice;
    std::vector<std::string> m_names;  // empty when the ports could not be listed
    int m_listed = 0;
};

}  // namespace tarvex
