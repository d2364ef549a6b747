// One open of one file: what File > Open, the recent-file list, a dropped file, the
// desktop's --open or a command that re-opens a file asks for. The dispatch hands it to the
// chosen format's question and open, or to the cascade that finds the file's format.
#pragma once

#include <string>

#include "model/load/open_options.h"

namespace tarvex {

// The files chosen together in one File > Open: what one of them learns for the others.
struct OpenSelection {
    // One of them ended in the column-file dialog: the later ones go to that dialog first.
    bool columnFileFirst = false;
};

struct OpenRequest {
    std::string path;
    // The File > Open line the file was chosen under; empty: the cascade finds its format.
    std::string lineKey;
    // The line is remembered for the next File > Open, and the format may ask before it
    // opens. A re-open of data the program already read (the map view's) does neither.
    bool recordLine = true;
    // The File > Open selection the file belongs to; none for every other way of opening.
    OpenSelection* selection = nullptr;
    // What the load of the document is asked: the question before the open and the opener
    // fill it, and the opener hands it to the document it opens. What the question chose for
    // this open alone goes in its format options, never into the user's settings.
    OpenOptions options;

    static OpenRequest OfPath(std::string path) {
        OpenRequest request;
        request.path = std::move(path);
        return request;
    }
    static OpenRequest UnderLine(std::string path, std::string lineKey) {
        OpenRequest request = OfPath(std::move(path));
        request.lineKey = std::move(lineKey);
        return request;
    }
};

}  // namespace tarvex
