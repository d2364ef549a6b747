// Hands a URL or a file to the desktop's own program for it (xdg-open), the way a file
// manager would open it. No shell is involved: the target is one argument.
#pragma once

#include <string>

namespace tarvex {

struct DesktopOpenResult {
    bool opened = false;
    // When it failed: what to tell the user, prefixed by the caller's context
    // ("Cannot download: …"); empty when there is nothing useful to say.
    std::string failureText;
};

// Starts `xdg-open target` and waits about two seconds for an early failure; an opener
// still running then counts as success. A target beginning with "-" is refused, since
// the opener would read it as an option.
DesktopOpenResult OpenWithDesktop(const std::string& target, const std::string& failurePrefix);

}  // namespace tarvex
