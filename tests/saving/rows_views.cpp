// The views' writers in the saving table.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/progress.h"
#include "saving_table.h"
#include "support/scripted_messages.h"
#include "support/temp_dir.h"
#include "views/plots/grid/grid_nodes.h"
#include "views/plots/grid/surfer_grid_writer.h"

namespace tarvex::saving {
namespace {

namespace fs = std::filesystem;

// The contour view's node table saved as a grid file; a cancel comes on the third row.
Outcome RunSurferGrid(const std::vector<fs::path>&, const fs::path& output, bool cancel) {
    test::ScriptedMessages messages;
    GridNodes nodes;
    nodes.nx = 30;
    nodes.ny = 20;
    nodes.cellX = nodes.cellY = 1.0;
    nodes.value.assign(static_cast<std::size_t>(nodes.nx * nodes.ny), 1.5);
    SurferGridHeader header;
    header.zMax = 1.5;
    SilentProgress progress;
    if (cancel) {
        progress.RequestCancel(CancelPoll(10));
        messages.Answer(MsgAnswer::Yes);  // "Are you sure you want to Cancel?"
    }
    const bool written = WriteSurferGrid(output.string(), nodes, header, progress, 1) == 1;
    return {written, messages.last(), progress.polls()};
}

const Rows kViewRows{
    {.name = "Surfer grid file",
     .source = "src/views/plots/grid/surfer_grid_writer.cpp",
     .run = RunSurferGrid},
};

}  // namespace
}  // namespace tarvex::saving
