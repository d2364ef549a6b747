// GPS and coordinate-system settings.
#include <algorithm>

#include "platform/message_box.h"
#include "platform/program_files.h"
#include "settings/catalogue.h"
#include "settings/cs_info.h"

namespace tarvex::ini {
namespace {

// These three keys share their section with the pattern flags, which are stored under free names.
// The rule table and IsStorablePatternName both use the constants so that they cannot drift apart;
// another fixed key in the section has to be added to that check as well, or a pattern of that
// name could overwrite it.
constexpr const char* kRegexFileKey = "RegExp file name";
constexpr const char* kUseRegexKey = "Use regexp for GPS parsing";
constexpr const char* kAcceptInvalidKey = "Accept Not Valid GPS";

// The coordinate-system settings are a global and not part of Settings, so the holder is made from
// a member pointer. It points into that global and stays valid for the whole run.
HolderRef CsHolder(double TCsInfo::*field) { return &(g_CsSettings.*field); }

// A pattern's flag is kept under the pattern's own name, so a name that would read as
// another key of the section, or break the line it is written on, is not stored: the
// pattern then simply stays enabled.
bool IsStorablePatternName(const std::string& name) {
    // The empty test has to come first, because front() and back() need at least one character.
    if (name.empty() || name.front() == ';' || name.front() == ' ' || name.back() == ' ') {
        return false;
    }
    // An equals sign ends the key on an ini line, so a pattern named "a=b" would come back as key
    // "a". A line break would split the entry in two.
    if (name.find_first_of("=[\r\n") != std::string::npos) return false;
    // Compares without regard to case, so "USE REGEXP FOR GPS PARSING" is refused like the key
    // itself. The size test comes first because std::equal takes no end for the key and would read
    // past a shorter one.
    auto same = [&](std::string_view key) {
        return name.size() == key.size() &&
               std::equal(name.begin(), name.end(), key.begin(), [](char a, char b) {
                   // tolower is undefined for negative values, which a plain char can have for
                   // bytes above 127, hence the cast.
                   return std::tolower(static_cast<unsigned char>(a)) ==
                          std::tolower(static_cast<unsigned char>(b));
               });
    };
    return !same(kRegexFileKey) && !same(kUseRegexKey) && !same(kAcceptInvalidKey);
}

// Gives each loaded pattern the flag stored under its name. A missing key counts as 1, so a
// pattern newly added to the pattern file starts enabled, while a stored 0 switches it off. A
// pattern whose name cannot be stored is passed over and keeps the flag it has.
void LoadPatternFlags(PatternSetAccess& patterns, const IniFile& file, std::string_view section) {
    for (int i = 0; i < patterns.GetCount(); ++i) {
        // Only the name is wanted here; the current flag is fetched because the call returns both.
        int enabled = 0;
        std::string name;
        if (!patterns.GetEnabledAndName(i, enabled, name) || !IsStorablePatternName(name)) {
            continue;
        }
        auto stored = file.Get(section, name);
        patterns.SetEnabledByName(stored ? ProfileInt(*stored) : 1, name);
    }
}

// Loading fills and compiles the pattern set and then applies the flags; saving writes one flag
// for each pattern with a storable name. The step must follow the three fixed keys of its section,
// because it reads the file name they load and may switch off the parsing flag they set.
Step PatternFile() {
    return {[](Settings& s, const IniFile& file, std::string_view section, SettingsContext& ctx) {
                // Without the library the parsing flag is cleared and the pattern file is not
                // read.
                if (!ctx.regexLibraryLoaded) {
                    s.positioning.m_bUseRegexForGps = 0;
                } else if (ctx.patterns) {
                    // Empties the set first, so that loading again replaces the patterns and does
                    // not add to them.
                    ctx.patterns->RemoveAll();
                    int count = ctx.patterns->LoadPatternFile(
                        MakeProgramFolderPath(s.positioning.m_strRegexFile));
                    // A file that loads but holds no pattern is treated like one that cannot be
                    // read: the user is told and parsing with patterns is switched off.
                    if (count <= 0) {
                        ShowMessage(
                            "Cannot load regular expression file: " + s.positioning.m_strRegexFile +
                                "\nGPS Regular exressions is disabled.",
                            MsgIcon::Information);
                        s.positioning.m_bUseRegexForGps = 0;
                    } else {
                        std::string report;
                        // Errors in single patterns are shown to the user, but the parsing flag
                        // stays as it was loaded.
                        ctx.patterns->CompileAll(report);
                        if (!report.empty()) {
                            ShowMessage("Regexp parsing errors:\n\n" + report,
                                        MsgIcon::Information);
                        }
                    }
                }
                // Has to come after the pattern file is loaded, since the flags are looked up by
                // the names found in the set. It also runs when the library is absent, for any
                // patterns the set already holds.
                if (ctx.patterns) LoadPatternFlags(*ctx.patterns, file, section);
            },
            [](Settings&, IniFile& file, std::string_view section, SettingsContext& ctx) {
                // With no pattern set this step writes nothing and so leaves flags already in the
                // file as they are.
                if (!ctx.patterns) return;
                for (int i = 0; i < ctx.patterns->GetCount(); ++i) {
                    int enabled = 0;
                    std::string name;
                    if (ctx.patterns->GetEnabledAndName(i, enabled, name) &&
                        IsStorablePatternName(name)) {
                        file.Set(section, name, FormatInt(enabled));
                    }
                }
            }};
}

// Five lists in step, one entry per auxiliary file; the lists are emptied first.
Step InterpolatorAuxFiles() {
    // Ties a numbered key to the list it belongs to and to the text that stands in for a missing
    // entry. Loading and saving walk the same table, so a sixth list needs just one more row. The
    // member pointer lets the static table serve any Settings object.
    struct AuxList {
        const char* format;
        std::vector<std::string> PositioningSettings::*list;
        const char* defText;
    };
    static const AuxList kLists[] = {
        {"AuxFile%d", &PositioningSettings::m_aInterpAuxFiles, ""},
        {"AuxChannelsNums%d", &PositioningSettings::m_aInterpAuxChannelNums, ""},
        {"AuxChannelsNames%d", &PositioningSettings::m_aInterpAuxChannelNames, ""},
        {"AuxFilePrefix%d", &PositioningSettings::m_aInterpAuxFilePrefixes, ""},
        {"AuxChannelsAngle%d", &PositioningSettings::m_aInterpAuxChannelAngles, "0"},
    };
    return {
        [](Settings& s, const IniFile& file, std::string_view section, SettingsContext&) {
            auto countText = file.Get(section, "AuxNumber");
            // A missing or unreadable number counts as 0 and gives empty lists. The cap is applied
            // after the scan, so a corrupt count cannot make the loop below run on.
            int count = CapCount(ScanInt(countText.value_or("0")).value_or(0), section, "AuxNumber",
                                 kMaxListEntries);
            for (const AuxList& l : kLists) (s.positioning.*l.list).clear();
            for (int i = 1; i <= count; ++i) {
                // Each list gets an entry on every round, even if its key is missing, which keeps
                // equal indexes on the same file. With AuxNumber=2 and no AuxChannelsAngle2, the
                // angle list still has two entries, the second being "0".
                for (const AuxList& l : kLists) {
                    (s.positioning.*l.list)
                        .push_back(file.Get(section, NumberedKey(l.format, i)).value_or(l.defText));
                }
            }
        },
        [](Settings& s, IniFile& file, std::string_view section, SettingsContext&) {
            // The file list decides how many entries are saved. With 3 files and 1 prefix,
            // prefixes 2 and 3 are written as the default text; entries of another list beyond the
            // third are not written.
            std::size_t count = s.positioning.m_aInterpAuxFiles.size();
            file.Set(section, "AuxNumber", FormatInt(count));
            for (std::size_t i = 0; i < count; ++i) {
                for (const AuxList& l : kLists) {
                    const auto& list = s.positioning.*l.list;
                    // The lists count from 0 and the keys from 1, so list[0] belongs to
                    // "AuxFile1".
                    file.Set(section, NumberedKey(l.format, int(i + 1)),
                             i < list.size() ? list[i] : l.defText);
                }
            }
        }};
}

// Empty entries are dropped; a selection past the list (0 none, 1 UTM, 2… an entry)
// falls back to none.
Step ProjectionList() {
    return {[](Settings& s, const IniFile& file, std::string_view section, SettingsContext&) {
                s.positioning.m_aProjections.clear();
                int count = ReadCount(file, section, "Number of projections", 0, kMaxListEntries);
                for (int i = 1; i <= count; ++i) {
                    std::string entry =
                        file.Get(section, NumberedKey("Projection #%d", i)).value_or("");
                    // Later entries move up when an empty one is dropped: if #2 of three is empty,
                    // #3 becomes the second entry, and the next save numbers it so.
                    if (!entry.empty()) s.positioning.m_aProjections.push_back(entry);
                }
                auto stored = file.Get(section, "Last used projection selection");
                int selection = stored ? ProfileInt(*stored) : 0;
                // With 3 entries the highest valid selection is 4, the third entry, so 3 + 2 = 5
                // is the first number turned into 0. The check has to wait until the list is read,
                // because it needs the final length.
                if (selection >= static_cast<int>(s.positioning.m_aProjections.size()) + 2)
                    selection = 0;
                s.positioning.m_nLastProjection = selection;
            },
            [](Settings& s, IniFile& file, std::string_view section, SettingsContext&) {
                file.Set(section, "Number of projections",
                         FormatInt(s.positioning.m_aProjections.size()));
                for (std::size_t i = 0; i < s.positioning.m_aProjections.size(); ++i) {
                    file.Set(section, NumberedKey("Projection #%d", int(i + 1)),
                             s.positioning.m_aProjections[i]);
                }
                // Saved as a position and not as the projection's text, so it has a meaning only
                // together with the order of the list written above.
                file.Set(section, "Last used projection selection",
                         FormatInt(s.positioning.m_nLastProjection));
            }};
}

}  // namespace

// Apart from the checksum switch, the UTM keys write into the globals g_CsSettings and
// g_Ellipsoids and ignore the Settings they are given, so loading into a second Settings object
// changes the same globals. The other sections keep their values in the positioning settings.
std::vector<SectionRules> GpsSections() {
    std::vector<SectionRules> sections;
    auto ellipsoid = [](Settings&) -> HolderRef { return &g_CsSettings.m_nEllipsoid; };
    auto south = [](Settings&) -> HolderRef { return &g_CsSettings.m_bSouth; };
    // The upper bound keeps ELLIPSOID a valid index into the ellipsoid table. A and FLATT fill
    // just the kUserEllipsoid row, whichever ellipsoid is selected, so the user's own figures are
    // kept while another one is in use.
    sections.push_back(
        {"UTM",
         {Int("CHECK GPGAA CHECSUM", TARVEX_HOLD(positioning.m_bCheckNmeaChecksum), 0),
          Real(
              "CENTRAL MERIDIAN", [](Settings&) { return CsHolder(&TCsInfo::m_dCentralMeridian); },
              kFixed5, "0.0", 0.0),
          IntText("ELLIPSOID", ellipsoid, "0", 0).Between(0, kEllipsoidCount - 1, 0),
          Int("SOUTH HEMISPHERE", south, 0),
          Real(
              "SCALE", [](Settings&) { return CsHolder(&TCsInfo::m_dScale); }, kFixed7, "0.9996",
              0.9996),
          Real(
              "FALSE EASTING", [](Settings&) { return CsHolder(&TCsInfo::m_dFalseEasting); },
              kFixed10, "0.0", 0.0),
          Real(
              "FALSE NORTHING", [](Settings&) { return CsHolder(&TCsInfo::m_dFalseNorthing); },
              kFixed10, "0.0", 0.0),
          Real(
              "A", [](Settings&) -> HolderRef { return &g_Ellipsoids[kUserEllipsoid].a; }, kFixed10,
              "6378137.0", 6378137.0),
          Real(
              "FLATT",
              [](Settings&) -> HolderRef {
                  return &g_Ellipsoids[kUserEllipsoid].inverseFlattening;
              },
              kFixed10, "298.257223563", 298.257223563),
          // A PROJ coordinate system chosen by the user survives a restart.
          IntCurrent("USE PROJ", [](Settings&) -> HolderRef { return &g_CsSettings.m_bUseProj; }),
          TextCurrent("PROJ DEFINITION",
                      [](Settings&) -> HolderRef { return &g_CsSettings.m_strProjDef; })}});
    // The "MS" key has always held whole seconds.
    sections.push_back(
        {"GPS CORRECTIONS",
         {IntText("LocalToUTC HOUR", TARVEX_HOLD(positioning.m_nLocalToUtcHours), "0", 0),
          IntText("LocalToUTC MS", TARVEX_HOLD(positioning.m_nLocalToUtcSeconds), "0", 0)}});
    // Real and IntText take their default twice, as text and as a number; the pairs agree in this
    // section, so change both together. The auxiliary lists come from a step because their number
    // of keys varies.
    sections.push_back(
        {"GPS_INTERPOLATOR",
         {Int("Choose cental from data", TARVEX_HOLD(positioning.m_bInterpCentralFromData), 1),
          Int("Apply UTM on input", TARVEX_HOLD(positioning.m_bInterpUtmOnInput), 0),
          Int("Apply inverse UTM on output", TARVEX_HOLD(positioning.m_bInterpInverseUtmOnOutput),
              0),
          Int("Treat as binary data", TARVEX_HOLD(positioning.m_bInterpBinaryData), 0),
          Int("Read line file", TARVEX_HOLD(positioning.m_bInterpReadLineFile), 0),
          Int("Skip data without position", TARVEX_HOLD(positioning.m_bInterpSkipNoPosition), 1),
          Int("Digits after period", TARVEX_HOLD(positioning.m_nInterpDecimals), 1),
          Text("Input data file", TARVEX_HOLD(positioning.m_strInterpDataFile), "data.dat"),
          Text("Input GPS file", TARVEX_HOLD(positioning.m_strInterpGpsFile), "gps.dat"),
          Text("Input line file", TARVEX_HOLD(positioning.m_strInterpLineFile), "line.dat"),
          Text("Output file", TARVEX_HOLD(positioning.m_strInterpOutputFile), "interpolated.dat"),
          Real("Max. time to flag", TARVEX_HOLD(positioning.m_dInterpMaxTimeToFlag), kFixed6,
               "100000.", 100000.0),
          IntText("Format", TARVEX_HOLD(positioning.m_nInterpFormat), "0", 0),
          IntText("AuxFormat", TARVEX_HOLD(positioning.m_nInterpAuxFormat), "2", 2),
          InterpolatorAuxFiles()}});
    sections.push_back(
        {"COORDINATE TRANSFORM",
         {Text("Reference points file", TARVEX_HOLD(positioning.m_strTransformRefFile), ""),
          Int("New coordinates in Lon/Lat", TARVEX_HOLD(positioning.m_bTransformToLonLat), 0),
          Int("What to use: marks or local", TARVEX_HOLD(positioning.m_nTransformSource), 0)}});
    // The fixed keys use the shared constants because pattern names are checked against the same
    // ones.
    sections.push_back(
        {"Use regular expressions for parsing",
         {TextCurrent(kRegexFileKey, TARVEX_HOLD(positioning.m_strRegexFile)),
          IntCurrent(kUseRegexKey, TARVEX_HOLD(positioning.m_bUseRegexForGps)),
          IntCurrent(kAcceptInvalidKey, TARVEX_HOLD(positioning.m_bAcceptInvalidGps)),
          PatternFile()}});
    sections.push_back({"Projections", {ProjectionList()}});
    // A and RF here are separate from A and FLATT in the UTM section: these go into the
    // positioning settings, those into the user ellipsoid. The last tested position is held as
    // text, so it is not rounded to a number format when saved.
    sections.push_back(
        {"GPS DATUM",
         {Int("Use WGS84", TARVEX_HOLD(positioning.m_bUseWgs84), 1),
          LooseReal("A", TARVEX_HOLD(positioning.m_dDatumA), kFixed10, "6378137.0"),
          LooseReal("RF", TARVEX_HOLD(positioning.m_dDatumInvFlattening), kFixed10,
                    "298.257223563"),
          LooseReal("DX", TARVEX_HOLD(positioning.m_dDatumDx), kFixed10, "0"),
          LooseReal("DY", TARVEX_HOLD(positioning.m_dDatumDy), kFixed10, "0"),
          LooseReal("DZ", TARVEX_HOLD(positioning.m_dDatumDz), kFixed10, "0"),
          LooseReal("rotX", TARVEX_HOLD(positioning.m_dDatumRotX), kFixed10, "0"),
          LooseReal("rotY", TARVEX_HOLD(positioning.m_dDatumRotY), kFixed10, "0"),
          LooseReal("rotZ", TARVEX_HOLD(positioning.m_dDatumRotZ), kFixed10, "0"),
          LooseReal("scale", TARVEX_HOLD(positioning.m_dDatumScale), kFixed10, "0"),
          Text("Last tested lat", TARVEX_HOLD(positioning.m_strLastTestedLat), "0"),
          Text("Last tested lon", TARVEX_HOLD(positioning.m_strLastTestedLon), "0")}});
    return sections;
}

}  // namespace tarvex::ini
