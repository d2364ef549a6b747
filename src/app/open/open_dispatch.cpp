#include "app/open/open_dispatch.h"

#include <cstdio>
#include <exception>
#include <filesystem>

#include "model/document/run_session.h"
#include "platform/message_box.h"
#include "settings/shell_settings.h"

namespace tarvex {
namespace {

void RecordFilter(const OpenRequest& request, int storedType) {
    if (storedType != 0 && request.recordLine) AppShellSettings().g_iOpenFilterIndex = storedType;
}

// An opener that throws is treated as one that declined: a broken reader must not take
// the program, and the user's other documents, down with it.
template <typename Fn>
OpenResult Guarded(const char* name, Fn&& fn) {
    try {
        return fn();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s opener failed: %s\n", name, e.what());
    } catch (...) {
        std::fprintf(stderr, "%s opener failed\n", name);
    }
    return OpenResult::NotMine();
}

}  // namespace

OpenResult OpenDispatch::Open(OpenRequest request) {
    m_ui.HideSplash();
    AppShellSettings().g_strOpenPath = FolderOfPath(request.path);

    // After one file of the selection ended in the column-file dialog, the rest go there
    // first; the line the user chose stays the one remembered.
    if (request.selection && request.selection->columnFileFirst) {
        const FileFormat* columns = m_formats.LastResort();
        if (columns && !columns->filters.empty()) {
            request.lineKey = columns->filters.front().key;
            request.recordLine = false;
        }
    }
    const OpenFilterLine* line = m_formats.LineOfKey(request.lineKey);
    const FileFormat* format = line ? m_formats.FormatOfLine(request.lineKey) : nullptr;
    if (line && line->direct && format) return ByLine(request, *line, *format);
    return Chain(request);
}

void OpenDispatch::RecordLine(const OpenRequest& request, const OpenFilterLine& line) const {
    RecordFilter(request, line.recordedType ? line.recordedType : line.storedType);
}

OpenResult OpenDispatch::ByLine(OpenRequest& request, const OpenFilterLine& line,
                                const FileFormat& format) {
    if (format.confirm) {
        switch (format.confirm(request, m_ui)) {
            case Confirmed::Go:
                break;
            case Confirmed::Declined:
                return OpenResult::NotMine();
            case Confirmed::Cancelled:
                return OpenResult::Cancelled();
            case Confirmed::NothingOpened:
                return OpenResult::NothingOpened();
            case Confirmed::ToCascade:
                return Chain(request);
        }
    }
    const OpenResult r = format.open ? format.open(request) : OpenResult::NotMine();
    // A load the user cancelled, or that has said why, needs no message.
    if (r.kind == OpenResult::Kind::NothingOpened && !line.failedText.empty() && !r.explained)
        ShowMessage(line.failedText);
    if (r.notMine()) {
        if (line.declinedText.empty()) return NotOfTheChosenKind(request, line);
        ShowMessage(line.declinedText);
    }
    RecordLine(request, line);
    return r;
}

OpenResult OpenDispatch::NotOfTheChosenKind(const OpenRequest& request,
                                            const OpenFilterLine& line) {
    const std::string name = std::filesystem::path(request.path).filename().string();
    const std::string text = name + " is not of the kind chosen in File > Open (" +
                             line.description + ").\n\nOpen it as the kind of file it is?";
    if (ShowMessage(text, MsgIcon::Question, MsgButtons::YesNo, MsgAnswer::Yes) != MsgAnswer::Yes)
        return OpenResult::Cancelled();
    return Chain(request);
}

OpenResult OpenDispatch::Chain(const OpenRequest& request) {
    // The cascade finds the format: no line, nothing a question set up.
    OpenRequest tried = request;
    tried.lineKey.clear();
    tried.options.format.reset();
    for (const FormatRegistry::Step& step : m_formats.Cascade()) {
        if (!*step.open) continue;
        OpenResult r = Guarded(step.step->name.c_str(), [&] { return (*step.open)(tried); });
        if (r.notMine()) continue;
        if (step.step->storedTypeOnClaim) RecordFilter(tried, step.step->storedTypeOnClaim());
        return r;
    }
    return ColumnFileFallback(tried);
}

// The last resort's own question decides (the column file's), as under its File > Open line: beside
// an open GPS track only a file that would bring a second track is refused.
OpenResult OpenDispatch::ColumnFileFallback(const OpenRequest& request) {
    // The later files of the same File > Open selection are offered to the column dialog
    // first; a file opened any other way belongs to no selection and leaves nothing behind.
    if (request.selection) request.selection->columnFileFirst = true;
    OpenResult r = OpenResult::NotMine();
    const FileFormat* columns = m_formats.LastResort();
    if (columns && columns->open) {
        OpenRequest asked = request;
        const Confirmed answer = columns->confirm ? columns->confirm(asked, m_ui) : Confirmed::Go;
        if (answer == Confirmed::Go) r = columns->open(asked);
        if (answer == Confirmed::NothingOpened) return OpenResult::NothingOpened();  // told why
    }
    if (r.notMine()) {
        ShowMessage("UNKNOWN FILE TYPE");
    }
    return r;
}

}  // namespace tarvex
