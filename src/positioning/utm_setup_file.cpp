#include "positioning/utm_setup_file.h"

#include <cstdio>
#include <cstring>
#include <fstream>

#include "platform/atomic_file.h"
#include "platform/c_locale.h"
#include "platform/message_box.h"

namespace tarvex {

namespace {

// The file, and after a line break the reason when there is one.
void CannotOpen(const std::filesystem::path& path, const std::string& reason = std::string()) {
    char buf[4200];
    std::snprintf(buf, sizeof buf, "Can not open file %s", path.string().c_str());
    ShowMessage(reason.empty() ? std::string(buf) : buf + ("\n" + reason), MsgIcon::Stop);
}

std::string Format(const char* format, auto... args) {
    char buf[2048];
    std::snprintf(buf, sizeof buf, format, args...);
    return buf;
}

}  // namespace

bool SaveUtmSetupFile(const std::filesystem::path& path, const TUtmSetupFile& data) {
    const TUtmSetupValues& v = data.values;
    CLocaleScope c;
    // Lines end in CR LF like every data file of the program; readers take either.
    std::string text;
    text += Format("%d\t;Use Lat/Lon->UTM on input    (0=no,1=yes)\r\n", data.useOnInput);
    text += Format("%d\t;Use UTM->Lat/Lon on output   (0=no,1=yes)\r\n", data.inverseOnOutput);
    text += Format("%d\t;Auto choose central meridian (0=no,1=yes)\r\n", data.autoChoose);
    text += Format("%s\t; name of ellipsoid\r\nPossible names are: ", EllipsoidOf(v.cs).name);
    for (int row = 0; row < kUserEllipsoid; ++row) text += Format("%s ", g_Ellipsoids[row].name);
    text += "\r\n";
    text += Format("%.9lf\t;a-axis of ellipsoid\r\n", v.ShownA());
    text += Format("%.9lf\t;flattening\r\n", v.ShownInverseFlattening());  // 1/f, in truth
    text += Format("%.9lf\t;central meridian\r\n", v.cs.m_dCentralMeridian);
    text += Format("%.9lf\t;scale\r\n", v.cs.m_dScale);
    text += Format("%.9lf\t;false easting\r\n", v.cs.m_dFalseEasting);
    text += Format("%.9lf\t;false northing\r\n", v.cs.m_dFalseNorthing);
    text += Format("%d\t PROJ selection\r\n", v.choice);
    text += Format("%d\t PROJ projections strings\r\n", static_cast<int>(v.projList.size()));
    for (const auto& entry : v.projList) text += entry + "\r\n";

    // utm.dat is the user's own data file: private whatever the umask.
    AtomicFile file(path, FileAccess::OwnerOnly);
    if (!file.Open() || !file.Write(text) || !file.Commit()) {
        CannotOpen(path, file.reason());
        return false;
    }
    return true;
}

bool LoadUtmSetupFile(const std::filesystem::path& path, TUtmSetupFile& data) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        CannotOpen(path);
        return false;
    }
    TUtmSetupValues& v = data.values;
    CLocaleScope c;
    std::string line;
    auto next = [&]() -> const char* {
        if (!std::getline(in, line)) return nullptr;
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
        return line.c_str();
    };
    // Each line's leading value; one that does not scan keeps the value held.
    auto readInt = [&](int& value) {
        const char* s = next();
        if (s) std::sscanf(s, "%d", &value);
        return s != nullptr;
    };
    auto readDouble = [&](double& value) {
        const char* s = next();
        if (s) std::sscanf(s, "%lf", &value);
        return s != nullptr;
    };

    // Stops quietly where a short file ends, keeping what it read.
    do {
        if (!readInt(data.useOnInput) || !readInt(data.inverseOnOutput) ||
            !readInt(data.autoChoose))
            break;
        const char* s = next();
        if (!s) break;
        char name[1024] = "";
        std::sscanf(s, "%1023s", name);
        int row = kUserEllipsoid;
        for (int r = 0; r < kUserEllipsoid; ++r)
            if (std::strcmp(name, g_Ellipsoids[r].name) == 0) row = r;
        v.cs.m_nEllipsoid = row;
        if (!next()) break;  // the list of names

        double a = v.userA, rf = v.userInverseFlattening;
        const bool haveA = readDouble(a);
        const bool haveRf = haveA && readDouble(rf);
        // A known ellipsoid keeps its own values; anything else is the user's, as in the file.
        if (row == kUserEllipsoid) {
            v.userA = a;
            v.userInverseFlattening = rf;
        }
        if (!haveRf || !readDouble(v.cs.m_dCentralMeridian) || !readDouble(v.cs.m_dScale) ||
            !readDouble(v.cs.m_dFalseEasting) || !readDouble(v.cs.m_dFalseNorthing) ||
            !readInt(v.choice))
            break;
        int count = 0;
        if (!readInt(count)) break;
        v.projList.clear();
        for (int i = 0; i < count && next(); ++i) v.projList.push_back(line);
    } while (false);
    // A selection beyond the list would name nothing.
    if (v.choice < 0 || v.choice >= static_cast<int>(v.projList.size()) + 2) v.choice = 0;
    return true;
}

}  // namespace tarvex
