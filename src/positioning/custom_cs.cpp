/*
 * Checks a coordinate system the user typed in, stores it in the init file "custom" and brings the
 * catalogue in line with that file. DefineCustomCS does not repeat the tests of
 * CheckCustomCsDefinition, so the check belongs before it. The file is written before the
 * catalogue is touched, so a failed write leaves the list as it was.
 */
#include "positioning/custom_cs.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/atomic_file.h"
#include "platform/folders.h"
#include "platform/message_box.h"
#include "positioning/cs_catalog.h"
#include "positioning/init_file_catalog.h"
#include "positioning/proj_library.h"

namespace tarvex {

std::string StripInitOption(std::string definition) {
    const size_t at = definition.find("+init");
    if (at == std::string::npos) return definition;
    size_t end = definition.find(' ', at);
    if (end == std::string::npos) end = definition.find('\t', at);
    if (end == std::string::npos) return definition;
    const std::string option = definition.substr(at, end - at);
    // Each pass shortens the text, so the loop ends. "+init=epsg:4326 +units=m" becomes "
    // +units=m", with the blank kept.
    for (size_t pos; (pos = definition.find(option)) != std::string::npos;)
        definition.erase(pos, option.size());
    return definition;
}

std::string CheckCustomCsDefinition(const std::string& code, std::string& definition) {
    // The code becomes the first word of its catalogue entry, and CatalogCodeOf would cut it at a
    // blank.
    if (code.find_first_of(" \t\n") != std::string::npos)
        return "Error: there should be no spaces in your projection code";
    // Written back through the reference, so the caller goes on with the same text that is tested
    // below.
    definition = StripInitOption(definition);
    if (IsCustomCS("custom:" + code))
        return "Error: Custom projection code \"" + code +
               "\" is already used. Please enter unique code.";
    std::string reason;
    // Creating the system is itself the test; the object is dropped at once.
    if (!projlib::Crs::Create(definition, &reason)) return "PROJ definition error: " + reason;
    return "";
}

int DefineCustomCS(int removeOld, const std::string& code, const std::string& description,
                   const std::string& definition, std::string& entry) {
    const std::filesystem::path folder = CustomCsFolder();
    if (folder.empty()) return 0;
    const std::filesystem::path path = folder / "custom";

    std::string content;
    if (removeOld) {
        content = kCustomCsHeader;
    } else {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream old;
        if (in) old << in.rdbuf();
        content = old.str();
        if (content.empty()) content = kCustomCsHeader;
        // If the last line had no line end, the new "#" line would be joined to it.
        if (content.back() != '\n') content += '\n';
    }
    content += "# " + description + "\n";
    content += "<" + code + "> " + definition + " <>\n";

    // The user's own coordinate systems: private folder and file whatever the umask.
    std::string error;
    if (!MakePrivateFolders(folder, error)) {
        ShowMessage("Can not write " + path.string() + ": " + error, MsgIcon::Stop);
        return 0;
    }
    // The whole content, earlier definitions included, is written anew rather than appended to the
    // file.
    AtomicFile file(path, FileAccess::OwnerOnly);
    if (!file.Open() || !file.Write(content) || !file.Commit()) {
        ShowMessage(file.errorText().empty() ? "Can not write " + path.string() : file.errorText(),
                    MsgIcon::Stop);
        return 0;
    }
    // The catalogue's custom entries are read back from the file: they then read exactly
    // as after a restart (so a stored choice keeps matching), and codes the file no longer
    // holds leave the catalogue.
    auto& catalog = CsCatalog();
    // LoadCsInitFile adds to the list, so the old custom entries have to go first or they would
    // appear twice.
    std::erase_if(catalog, [](const std::string& e) { return e.starts_with("custom:"); });
    LoadCsInitFile("custom", path, catalog);
    const std::string wanted = "custom:" + code;
    // Searches from the end because the new definition was added last; if the file holds the code
    // twice, the later entry is the one handed back.
    const auto found = std::find_if(catalog.rbegin(), catalog.rend(), [&](const std::string& e) {
        return CatalogCodeOf(e) == wanted;
    });
    // If reading the file back gave no such entry, one is put together in the same form, so the
    // caller still gets a usable code.
    entry = found != catalog.rend() ? *found : wanted + "  " + description;
    // The library keeps init files it has read; the new definition must be seen.
    projlib::ClearCaches();
    return 1;
}

}  // namespace tarvex
