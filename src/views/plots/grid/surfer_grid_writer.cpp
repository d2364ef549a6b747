/*
 * Writes the node table as a text grid in two layers. WriteSurferGrid decides whether the grid is
 * worth writing, shows the messages and owns the temporary file; WriteSurferGridTo only formats
 * text to an open stream and reports progress. A 0 from the inner function makes the outer one
 * abandon the file, and Commit is reached only after the whole body is out.
 */
#include "views/plots/grid/surfer_grid_writer.h"

#include <filesystem>
#include <string>

#include "model/containers/position_array.h"
#include "model/document/survey_doc.h"
#include "platform/atomic_file.h"
#include "platform/message_box.h"
#include "platform/progress.h"

namespace tarvex {
namespace {

constexpr int kValuesPerLine = 10;

// Why a grid shows nothing of the survey: no node holds a value, or one node alone (every
// reading gridded fell on it); empty for a grid worth writing.
std::string NothingToShow(const GridNodes& nodes) {
    // The returned text is both the verdict and the reason: the caller goes on only when it is
    // empty.
    const long valued = nodes.ValuedNodes();
    if (valued >= 2) return {};
    const std::string readings =
        std::to_string(nodes.gridded) + (nodes.gridded == 1 ? " reading was" : " readings were");
    if (valued == 0) return "no node of the grid holds a value (no reading lies on the grid)";
    return "the grid holds a value at one node only (" + readings +
           " gridded); a grid needs values at two nodes at least";
}

}  // namespace

SurferGridHeader SurferGridHeaderFor(const SurveyDoc& doc, double shownMin, double shownMax) {
    SurferGridHeader h;
    h.geographic = doc.m_dCoordScale > 100.0;
    // Outside UTM mode, or without positions, the origin stays 0 and the ranges are printed
    // unshifted.
    if (doc.m_bUtmMode && doc.m_pPositionArray) {
        h.originX = doc.m_pPositionArray->m_dOriginX;
        h.originY = doc.m_pPositionArray->m_dOriginY;
    }
    h.zMin = shownMin;
    h.zMax = shownMax;
    return h;
}

int WriteSurferGridTo(std::FILE* out, const GridNodes& nodes, const SurferGridHeader& header,
                      IProgress& progress) {
    const int nx = nodes.nx, ny = nodes.ny;
    const char* range = header.geographic ? "%.7lf %.7lf\r\n" : "%.2lf %.2lf\r\n";
    // The maxima are those of the nodes written, which differ from the survey's bounds when
    // the user set cell widths that do not divide them.
    const double x0 = nodes.x0 - header.originX, y0 = nodes.y0 - header.originY;
    std::fputs("DSAA\r\n", out);
    std::fprintf(out, "%d %d\r\n", nx, ny);
    std::fprintf(out, range, x0, x0 + (nx - 1) * nodes.cellX);
    std::fprintf(out, range, y0, y0 + (ny - 1) * nodes.cellY);
    // Printed as passed in, not recomputed from the nodes, so values in the rows may lie outside
    // this range.
    std::fprintf(out, "%.5lf %.5lf\r\n", header.zMin, header.zMax);
    // Widened before multiplying, so a large grid cannot overflow int here or in the percentage
    // below.
    const long long total = static_cast<long long>(nx) * ny;
    for (int j = 0; j < ny; ++j) {
        long long chunkFirst = 0;
        for (int i = 0; i < nx; i += kValuesPerLine) {
            // Nodes are numbered from 1 along the rows. With nx = 25, the second row has chunks
            // starting at 26, 36 and 46, the last holding five values.
            chunkFirst = static_cast<long long>(j) * nx + i + 1;
            progress.SetStatus("Working on grid #" + std::to_string(chunkFirst));
            if (progress.CancelAsked()) return 0;
            const int end = i + kValuesPerLine < nx ? i + kValuesPerLine : nx;
            for (int k = i; k < end; ++k) std::fprintf(out, "%11.5e ", nodes.Value(k, j));
            std::fputs("\r\n", out);
        }
        std::fputs("\r\n", out);
        // Uses the first node of the row's last chunk, so the bar can end short of 100: a 25 by 4
        // grid finishes at 96.
        if (total > 0) progress.SetPos(static_cast<int>(chunkFirst * 100 / total));
    }
    return 1;
}

int WriteSurferGrid(const std::string& path, const GridNodes& nodes, const SurferGridHeader& header,
                    IProgress& progress, int titleFlag) {
    // An empty node table returns without a message, unlike the refusal that follows.
    if (!nodes.HasNodes()) return 0;
    if (const std::string why = NothingToShow(nodes); !why.empty()) {
        ShowMessage(path + " was not written: " + why + ".", MsgIcon::Stop);
        return 0;
    }
    AtomicFile file{std::filesystem::path(path)};
    if (!file.Open()) {
        ShowMessage(file.errorText(), MsgIcon::Stop);
        return 0;
    }
    progress.SetTitle(std::string(titleFlag ? "Save as Ascii Grid File" : "Save ") + " " + path);
    progress.SetRange(0, 100);
    if (!WriteSurferGridTo(file.stream(), nodes, header, progress)) {
        file.Abandon();
        return 0;
    }
    if (!file.Commit()) {
        ShowMessage(file.errorText(), MsgIcon::Stop);
        return 0;
    }
    return 1;
}

}  // namespace tarvex
