// One virtual X server (Xvfb) for the whole benchmark run, and a watch on its top-level windows.
#pragma once

#include <sys/types.h>

#include <string>

struct xcb_connection_t;

namespace tarvex::bench {

// Starts Xvfb on the first free display number (the server says which, once it accepts
// connections) and stops it at the end.
class VirtualDisplay {
public:
    VirtualDisplay();
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // ":N", or empty when the server did not start (Error() then says why).
    const std::string& Name() const { return m_name; }
    const std::string& Error() const { return m_error; }

private:
    pid_t m_pid = -1;
    std::string m_name;
    std::string m_error;
};

// Watches the display's top-level windows: a client's window appears as a MapNotify on the
// root window once it is mapped (there is no window manager to hold the request back).
class TopLevelMapWatch {
public:
    explicit TopLevelMapWatch(const std::string& display);
    ~TopLevelMapWatch();
    TopLevelMapWatch(const TopLevelMapWatch&) = delete;
    TopLevelMapWatch& operator=(const TopLevelMapWatch&) = delete;

    bool Connected() const { return m_connection != nullptr; }

    // Forgets the events seen so far (those of the programs started before).
    void Drain();

    // Waits until a top-level window that is not a pop-up (not override-redirect) is mapped;
    // false when `alive` says the program has ended, or after timeoutSeconds.
    template <typename Alive>
    bool WaitForMappedWindow(double timeoutSeconds, Alive alive) {
        const double sliceSeconds = 0.02;
        for (double waited = 0; waited < timeoutSeconds; waited += sliceSeconds) {
            if (WaitSlice(sliceSeconds)) return true;
            if (!alive()) return WaitSlice(0);
        }
        return false;
    }

private:
    // True when such a window was mapped, waiting for events at most `seconds`.
    bool WaitSlice(double seconds);

    xcb_connection_t* m_connection = nullptr;
};

}  // namespace tarvex::bench
