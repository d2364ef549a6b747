// Pictures the GUI tests keep for a person to look at: under screens/ in the build folder.
#pragma once

#include <filesystem>
#include <string>

#include <wx/image.h>

#include "support/build_paths.h"

namespace tarvex::test {

inline void KeepScreen(const wxImage& image, const std::string& name) {
    const auto dir = (tarvex::test::BinFolder() / ".." / ".." / "screens").lexically_normal();
    std::filesystem::create_directories(dir);
    image.SaveFile(wxString::FromUTF8((dir / name).string()), wxBITMAP_TYPE_PNG);
}

}  // namespace tarvex::test
