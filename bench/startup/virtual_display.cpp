#include "virtual_display.h"

#include <poll.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

#include "child_process.h"

namespace tarvex::bench {

VirtualDisplay::VirtualDisplay() {
    int fds[2];
    if (::pipe(fds) != 0) {
        m_error = "no pipe for the display server";
        return;
    }
    // -displayfd: the server picks a free display and writes its number once it is ready.
    // -noreset: a server resets when its last client leaves, and a repetition's new watch
    // connecting meanwhile would be refused.
    m_pid = StartChild({"Xvfb", "-displayfd", std::to_string(fds[1]), "-noreset", "-screen", "0",
                        "1280x1024x24", "-nolisten", "tcp"},
                       EnvironmentWith({}, {}), fds[1]);
    ::close(fds[1]);
    std::string number;
    pollfd ready{fds[0], POLLIN, 0};
    char c = 0;
    while (::poll(&ready, 1, 30000) > 0 && ::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(fds[0]);
    if (m_pid < 0 || number.empty()) {
        m_error = "Xvfb did not start (is the xvfb package installed?)";
        return;
    }
    m_name = ":" + number;
}

VirtualDisplay::~VirtualDisplay() { EndChild(m_pid); }

TopLevelMapWatch::TopLevelMapWatch(const std::string& display) {
    xcb_connection_t* c = xcb_connect(display.c_str(), nullptr);
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return;
    }
    m_connection = c;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    // Checked, so the selection is in force before the first program starts.
    std::free(xcb_request_check(
        c, xcb_change_window_attributes_checked(c, root, XCB_CW_EVENT_MASK, &mask)));
}

TopLevelMapWatch::~TopLevelMapWatch() {
    if (m_connection) xcb_disconnect(m_connection);
}

void TopLevelMapWatch::Drain() {
    while (xcb_generic_event_t* e = xcb_poll_for_event(m_connection)) std::free(e);
}

bool TopLevelMapWatch::WaitSlice(double seconds) {
    pollfd readable{xcb_get_file_descriptor(m_connection), POLLIN, 0};
    ::poll(&readable, 1, static_cast<int>(seconds * 1000));
    bool mapped = false;
    while (xcb_generic_event_t* e = xcb_poll_for_event(m_connection)) {
        if ((e->response_type & 0x7f) == XCB_MAP_NOTIFY &&
            !reinterpret_cast<xcb_map_notify_event_t*>(e)->override_redirect)
            mapped = true;
        std::free(e);
    }
    return mapped;
}

}  // namespace tarvex::bench
