// "Downloading  T-430/431 data": the modeless window of the built-in data-set transfers.
// It disables its owner while it lives, shows port, speed, data set, block count and the
// connection state, and keeps the interface alive by handling pending events whenever the
// transfer reports. Cancel raises a flag that stays raised until ClearCancel.
#pragma once

#include <string>

#include <wx/dialog.h>
#include <wx/weakref.h>

#include "instruments/serial/sermove_transfer.h"

namespace tarvex {

class CSermoveDlg final : public ISermoveProgress {
public:
    enum : int {
        kIdPort = 1470,
        kIdBaud = 1471,
        kIdDataSet = 1472,
        kIdBlock = 1473,
        kIdStatus = 1474
    };
    static constexpr const char* kTitle = "Downloading  T-430/431 data";
    static constexpr const char* kWaiting = "Waiting for connection...";
    static constexpr const char* kConnected = "Connected. Downloading data...";

    CSermoveDlg() = default;
    ~CSermoveDlg() override;
    CSermoveDlg(const CSermoveDlg&) = delete;
    CSermoveDlg& operator=(const CSermoveDlg&) = delete;

    // Disables the owner's top-level window (when enabled) and shows the window; false
    // (owner enabled again) when it cannot be made.
    bool Create(wxWindow* owner);
    // Enables the owner again and destroys the window; safe to call twice.
    void Destroy();

    bool OnWaiting() override;
    bool OnConnected(int portIndex, int baudRate, int dataSetIndex) override;
    bool OnBlock(long blockCount) override;
    bool Cancelled() override;

    void PressCancel() { m_cancel = true; }
    void ClearCancel() { m_cancel = false; }
    wxDialog* window() const;
    // Every status text the window showed, in order (for tests and diagnostics).
    const std::string& statusHistory() const { return m_history; }

private:
    void Show(int id, const std::string& text);
    bool Pump();

    wxWeakRef<wxDialog> m_window;
    wxWeakRef<wxWindow> m_owner;
    bool m_ownerDisabled = false;
    bool m_cancel = false;
    std::string m_history;
};

}  // namespace tarvex
