// The file openers the open dispatch calls. Each recognises its own format and declines
// anything else with NotMine, silently; once it has claimed a file it reports its own
// failures. The program's openers live in their formats' folders and fill their slot of
// RegisteredOpeners at start-up; a slot still empty declines every file. The registry sits
// beneath the readers so that no reader needs the shell that dispatches to it.
#pragma once

#include <functional>
#include <string>

#include "model/open/open_result.h"

namespace tarvex {

// What the T-450 log test learned besides the variant; the last two go on to the opener.
struct T450Detection {
    int variant = -1;  // 0-5 T-450 loads, 6-9 T-420 gradiometer loads, 10 cancelled, -1 not T-450
    int mode = 0;
    int gps = 0;
    int loadAsSimple = 0;
    int gradiometer = 0;
};

class IOpeners {
public:
    virtual ~IOpeners() = default;

    // Signature-checked instrument files.
    virtual OpenResult OpenT430BinaryFile(const std::string& path) = 0;
    virtual OpenResult OpenT430AsciiFile(const std::string& path) = 0;
    virtual OpenResult OpenT410AsciiFile(const std::string& path) = 0;
    virtual T450Detection DetectT450CsvFormat(const std::string& path) = 0;
    virtual OpenResult OpenT450CsvFile(const std::string& path, const T450Detection& detection,
                                       const std::string& sourcePath) = 0;
    // 0 when the gradiometer log was rewritten into outPath; else the error's text.
    virtual int PreprocessT420GradFile(const std::string& path, const std::string& outPath,
                                       std::string& errorText) = 0;

    // Text and foreign formats.
    // GPX files and NMEA logs: claimed only to say that the GPS wizard converts them.
    virtual OpenResult OpenGpsPositionFile(const std::string& path) = 0;
    virtual OpenResult OpenXyzFile(const std::string& path) = 0;
    virtual OpenResult OpenGssiProfilerFile(const std::string& path) = 0;
    virtual OpenResult OpenKvrFile(const std::string& path) = 0;
    virtual OpenResult OpenSarvoFile(const std::string& path) = 0;
    virtual OpenResult OpenQuendaFile(const std::string& path) = 0;
    virtual OpenResult OpenSurferFile(const std::string& path, const std::string& namePath) = 0;

    // Openers only File > Open's filters reach.
    virtual OpenResult OpenQuendaProject(const std::string& path) = 0;
    virtual OpenResult OpenSarvoProject(const std::string& path) = 0;
    virtual OpenResult OpenPrefixedSerialFile(const std::string& path) = 0;
    virtual OpenResult OpenRbsFile(const std::string& path) = 0;
    // 1 to go on with a logger file, 0 when the user declined its extension.
    virtual int ConfirmLoggerFileExtension(const std::string& path) = 0;
};

using PathOpener = std::function<OpenResult(const std::string& path)>;

// The openers of the program, one slot each.
struct OpenerSlots {
    PathOpener openT430Binary, openT430Ascii, openT410Ascii;
    std::function<T450Detection(const std::string&)> detectT450Csv;
    std::function<OpenResult(const std::string&, const T450Detection&, const std::string&)> openT450Csv;
    std::function<int(const std::string&, const std::string&, std::string&)> preprocessT420Grad;
    PathOpener openGpsPositions, openXyz, openGssiProfiler, openKvr, openSarvo, openQuenda;
    std::function<OpenResult(const std::string&, const std::string&)> openSurfer;
    PathOpener openQuendaProject, openSarvoProject, openPrefixedSerial, openRbs;
    std::function<int(const std::string&)> confirmLoggerFileExtension;
};

OpenerSlots& Openers();

// IOpeners over the slots of Openers().
class RegisteredOpeners final : public IOpeners {
public:
    OpenResult OpenT430BinaryFile(const std::string& path) override;
    OpenResult OpenT430AsciiFile(const std::string& path) override;
    OpenResult OpenT410AsciiFile(const std::string& path) override;
    T450Detection DetectT450CsvFormat(const std::string& path) override;
    OpenResult OpenT450CsvFile(const std::string& path, const T450Detection& detection,
                               const std::string& sourcePath) override;
    int PreprocessT420GradFile(const std::string& path, const std::string& outPath,
                               std::string& errorText) override;
    OpenResult OpenGpsPositionFile(const std::string& path) override;
    OpenResult OpenXyzFile(const std::string& path) override;
    OpenResult OpenGssiProfilerFile(const std::string& path) override;
    OpenResult OpenKvrFile(const std::string& path) override;
    OpenResult OpenSarvoFile(const std::string& path) override;
    OpenResult OpenQuendaFile(const std::string& path) override;
    OpenResult OpenSurferFile(const std::string& path, const std::string& namePath) override;
    OpenResult OpenQuendaProject(const std::string& path) override;
    OpenResult OpenSarvoProject(const std::string& path) override;
    OpenResult OpenPrefixedSerialFile(const std::string& path) override;
    OpenResult OpenRbsFile(const std::string& path) override;
    int ConfirmLoggerFileExtension(const std::string& path) override;
};

}  // namespace tarvex
