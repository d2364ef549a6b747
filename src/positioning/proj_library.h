// The projection library (PROJ 9) behind a small interface in the program's terms, with
// the behaviour the rest of the program was written for: definitions are PROJ strings
// such as "+init=epsg:32633" or "+proj=utm +zone=33", and coordinates of geographic
// systems go in and come out as radians, longitude first (x) and latitude second (y).
//
// Every object lives on one library context of the user-interface thread; nothing here
// is locked. No library type appears in this header.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace tarvex::projlib {

struct ContextHolder;

// One coordinate system.
class Crs {
public:
    ~Crs();
    Crs(const Crs&) = delete;
    Crs& operator=(const Crs&) = delete;

    // nullptr when the library refuses the definition; `error` then holds its reason
    // ("Unknown projection", "utm: Invalid value for zone", "crs not found").
    static std::unique_ptr<Crs> Create(const std::string& definition, std::string* error);

    bool IsLatLong() const;  // geographic 2-D or 3-D, also behind a datum shift
    bool IsGeocentric() const;
    std::string Expansion() const;  // the full PROJ string ("" when it has none)

private:
    friend class Transformer;
    struct Impl;
    explicit Crs(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_impl;
};

// A conversion from one system to another, chosen once and used for many points.
class Transformer {
public:
    ~Transformer();
    Transformer(const Transformer&) = delete;
    Transformer& operator=(const Transformer&) = delete;

    static std::unique_ptr<Transformer> Create(const Crs& from, const Crs& to, std::string* error);

    // x, y in and out: radians (longitude, latitude) for geographic systems, the
    // system's own units otherwise. False when the point cannot be transformed: both
    // values are then HUGE_VAL and must not be stored.
    bool Transform(double& x, double& y) const;

private:
    struct Impl;
    explicit Transformer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_impl;
};

// Folders searched for init files and grids before the library's own ones (the user's
// custom definitions first, then the program's projection folder).
void SetSearchFolders(const std::vector<std::filesystem::path>& first);
// Back to the library's own search path.
void ClearSearchFolders();

// The library's own data folders (where proj.db and its init files live).
std::vector<std::filesystem::path> DefaultSearchPaths();

// Forgets every cached init file and grid, so that a rewritten init file is read again.
// Takes effect at once when no object is alive, else when the last one is released.
void ClearCaches();

// Coordinate systems of the library's database.
struct DatabaseCrs {
    std::string code;
    std::string name;
};
// Non-deprecated projected, geographic 2-D and geocentric systems of one authority
// ("EPSG", "ESRI", "IGNF"), in the database's order.
std::vector<DatabaseCrs> ListDatabaseCrs(const std::string& authority);

}  // namespace tarvex::projlib
