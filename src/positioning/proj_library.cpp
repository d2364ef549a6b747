/*
 * Wraps PROJ contexts, coordinate systems and transformations in objects that release themselves.
 * Current makes the shared context on first use, with logging, init rules and search paths set;
 * each Crs takes a share of it, and a Transformer shares the context of its source system. A count
 * of live objects decides when PROJ's global caches may be dropped: ClearCaches does it at once at
 * zero, otherwise the release of the last object does. Errors travel from PROJ's log callback
 * through the context holder to the caller's error string.
 */
#include "positioning/proj_library.h"

#include <cmath>
#include <numbers>

#include <proj.h>

namespace tarvex::projlib {

// One library context with the log line it reported last. A context is replaced when the
// caches are cleared; objects made on the old one keep it alive until they are released.
struct ContextHolder {
    PJ_CONTEXT* ctx = nullptr;
    std::string lastError;
    ~ContextHolder() { proj_context_destroy(ctx); }
};

namespace {

std::shared_ptr<ContextHolder> g_current;
std::vector<std::string> g_searchFirst;
// Counts Crs and Transformer implementations, including those of a creation that fails, since the
// Impl constructor adds one and its destructor takes it off.
int g_liveObjects = 0;
bool g_cleanupPending = false;

// "proj_create: Error 1027 (Invalid value for an argument): Unknown projection" ->
// "Unknown projection": the user wants the reason, not the library's plumbing.
std::string ReasonOf(std::string line) {
    // Only the first "proj_" prefix is cut, so "proj_create: utm: Invalid value for zone" keeps
    // its "utm: " part. This must come before the "Error " test, which looks at the start of the
    // line.
    if (auto colon = line.find(": "); colon != std::string::npos && line.starts_with("proj_"))
        line.erase(0, colon + 2);
    if (line.starts_with("Error ")) {
        if (auto close = line.find("): "); close != std::string::npos) line.erase(0, close + 3);
    }
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    return line;
}

// PROJ calls this with the holder registered in Current. Debug and trace messages are dropped, and
// a later error replaces an earlier one.
void LogToHolder(void* data, int level, const char* message) {
    if (level > PJ_LOG_ERROR || message == nullptr) return;
    static_cast<ContextHolder*>(data)->lastError = ReasonOf(message);
}

void ApplySearchPaths(PJ_CONTEXT* ctx) {
    if (g_searchFirst.empty()) {
        // A count of zero puts the context back on PROJ's default search path.
        proj_context_set_search_paths(ctx, 0, nullptr);
        return;
    }
    // Our folders go first, the library's own after them: without those proj.db is lost.
    std::vector<std::string> all = g_searchFirst;
    for (const auto& p : DefaultSearchPaths()) all.push_back(p.string());
    // These pointers refer into the strings of `all`, which must not change until the call below
    // has returned.
    std::vector<const char*> raw;
    for (const auto& s : all) raw.push_back(s.c_str());
    proj_context_set_search_paths(ctx, static_cast<int>(raw.size()), raw.data());
}

std::shared_ptr<ContextHolder> Current() {
    if (!g_current) {
        auto holder = std::make_shared<ContextHolder>();
        holder->ctx = proj_context_create();
        // The callback gets a raw pointer to the holder. That holds because the holder owns the
        // context and destroys it in its own destructor.
        proj_log_func(holder->ctx, holder.get(), LogToHolder);
        // "+init=epsg:…" and friends are only understood with the old init rules.
        proj_context_use_proj4_init_rules(holder->ctx, 1);
        ApplySearchPaths(holder->ctx);
        g_current = holder;
    }
    return g_current;
}

void ObjectMade() { ++g_liveObjects; }

void ObjectReleased() {
    // Runs the cleanup that ClearCaches had to put off, once the count is back at zero.
    if (--g_liveObjects == 0 && g_cleanupPending) {
        g_cleanupPending = false;
        proj_cleanup();
    }
}

std::string ErrorText(ContextHolder& holder) {
    // The logged line is preferred because it gives the specific reason; the text for the error
    // number is the fallback. Callers empty lastError before each attempt, or an older failure
    // would be reported.
    if (!holder.lastError.empty()) return holder.lastError;
    const char* text = proj_context_errno_string(holder.ctx, proj_context_errno(holder.ctx));
    return text ? text : "unknown error";
}

bool IsGeographicType(PJ_TYPE type) {
    return type == PJ_TYPE_GEOGRAPHIC_2D_CRS || type == PJ_TYPE_GEOGRAPHIC_3D_CRS;
}

// "+init=esri:102100": there is no "esri" init file any more; the database knows the code.
bool RewriteEsriInit(const std::string& def, std::string& out) {
    static const std::string prefix = "+init=esri:";
    size_t b = def.find_first_not_of(" \t");
    size_t e = def.find_last_not_of(" \t");
    if (b == std::string::npos) return false;
    std::string core = def.substr(b, e - b + 1);
    // Only a bare code is rewritten: " +init=esri:102100 " becomes "ESRI:102100", while a
    // definition with further parameters, or with no code after the colon, goes to PROJ as it
    // stands.
    if (core.size() <= prefix.size() || core.compare(0, prefix.size(), prefix) != 0) return false;
    std::string code = core.substr(prefix.size());
    if (code.find_first_of(" \t") != std::string::npos) return false;
    out = "ESRI:" + code;
    return true;
}

}  // namespace

struct Crs::Impl {
    std::shared_ptr<ContextHolder> holder;
    PJ* pj = nullptr;
    bool latLong = false;
    bool geocentric = false;
    Impl() { ObjectMade(); }
    ~Impl() {
        // The order matters: the PROJ object needs its context, so it goes first, then this
        // object's share of the context. Only then is the count lowered, which may start the
        // global cleanup.
        proj_destroy(pj);
        holder.reset();
        ObjectReleased();
    }
};

Crs::Crs(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}
Crs::~Crs() = default;

std::unique_ptr<Crs> Crs::Create(const std::string& definition, std::string* error) {
    auto impl = std::make_unique<Impl>();
    impl->holder = Current();
    ContextHolder& h = *impl->holder;
    h.lastError.clear();

    std::string text;
    if (!RewriteEsriInit(definition, text)) {
        text = definition;
        // Without the type a projection string makes an operation, not a system.
        if (text.find("+type=crs") == std::string::npos) text += " +type=crs";
    }
    impl->pj = proj_create(h.ctx, text.c_str());
    // PROJ can also build things that are no coordinate system, such as a bare operation.
    // Returning here destroys impl and with it any object made.
    if (impl->pj == nullptr || !proj_is_crs(impl->pj)) {
        if (error) *error = impl->pj ? "not a coordinate system" : ErrorText(h);
        return nullptr;
    }
    PJ_TYPE type = proj_get_type(impl->pj);
    // A bound system reports its own type, so the flags are taken from the system inside it.
    // Otherwise a geographic system with a datum shift would miss the radian conversion in
    // Transform.
    if (type == PJ_TYPE_BOUND_CRS) {
        // A datum given with "+towgs84" binds the geographic system to WGS 84.
        if (PJ* source = proj_get_source_crs(h.ctx, impl->pj)) {
            type = proj_get_type(source);
            proj_destroy(source);
        }
    }
    impl->latLong = IsGeographicType(type);
    impl->geocentric = type == PJ_TYPE_GEOCENTRIC_CRS;
    // The constructor is private, so make_unique cannot reach it.
    return std::unique_ptr<Crs>(new Crs(std::move(impl)));
}

bool Crs::IsLatLong() const { return m_impl->latLong; }
bool Crs::IsGeocentric() const { return m_impl->geocentric; }

std::string Crs::Expansion() const {
    // The returned text belongs to the PROJ object, so it is copied before use; null means the
    // system has no PROJ string.
    const char* s = proj_as_proj_string(m_impl->holder->ctx, m_impl->pj, PJ_PROJ_4, nullptr);
    std::string text = s ? s : "";
    static const std::string tail = " +type=crs";
    if (text.ends_with(tail)) text.erase(text.size() - tail.size());
    return text;
}

struct Transformer::Impl {
    std::shared_ptr<ContextHolder> holder;
    PJ* op = nullptr;
    bool fromLatLong = false;
    bool toLatLong = false;
    Impl() { ObjectMade(); }
    ~Impl() {
        proj_destroy(op);
        holder.reset();
        ObjectReleased();
    }
};

Transformer::Transformer(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}
Transformer::~Transformer() = default;

std::unique_ptr<Transformer> Transformer::Create(const Crs& from, const Crs& to,
                                                 std::string* error) {
    auto impl = std::make_unique<Impl>();
    // Sharing the source's holder keeps this context alive even if both systems are released or
    // ClearCaches replaces the current one.
    impl->holder = from.m_impl->holder;
    ContextHolder& h = *impl->holder;
    h.lastError.clear();
    PJ* op =
        proj_create_crs_to_crs_from_pj(h.ctx, from.m_impl->pj, to.m_impl->pj, nullptr, nullptr);
    if (op == nullptr) {
        if (error) *error = ErrorText(h);
        return nullptr;
    }
    // Geographic systems in longitude, latitude order whatever the authority says.
    impl->op = proj_normalize_for_visualization(h.ctx, op);
    // Normalising returns a new object, so the first operation is destroyed whether or not that
    // succeeded.
    proj_destroy(op);
    if (impl->op == nullptr) {
        if (error) *error = ErrorText(h);
        return nullptr;
    }
    impl->fromLatLong = from.IsLatLong();
    impl->toLatLong = to.IsLatLong();
    return std::unique_ptr<Transformer>(new Transformer(std::move(impl)));
}

bool Transformer::Transform(double& x, double& y) const {
    constexpr double toDeg = 180.0 / std::numbers::pi;
    constexpr double toRad = std::numbers::pi / 180.0;
    PJ_COORD c = proj_coord(x, y, 0, 0);
    // The normalised operation works in degrees for geographic systems while callers use radians,
    // so pi/12 goes in as 15. The result is turned back below when the target is geographic.
    if (m_impl->fromLatLong) {
        c.xy.x *= toDeg;
        c.xy.y *= toDeg;
    }
    // The error number stays on the operation, so one left by an earlier point would make this one
    // look failed.
    proj_errno_reset(m_impl->op);
    c = proj_trans(m_impl->op, PJ_FWD, c);
    if (!std::isfinite(c.xy.x) || !std::isfinite(c.xy.y) || c.xy.x == HUGE_VAL ||
        proj_errno(m_impl->op) != 0) {
        proj_errno_reset(m_impl->op);
        x = y = HUGE_VAL;
        return false;
    }
    if (m_impl->toLatLong) {
        c.xy.x *= toRad;
        c.xy.y *= toRad;
    }
    x = c.xy.x;
    y = c.xy.y;
    return true;
}

void SetSearchFolders(const std::vector<std::filesystem::path>& first) {
    g_searchFirst.clear();
    for (const auto& p : first) g_searchFirst.push_back(p.string());
    // A context already in use takes the new folders at once; one made later gets them in Current.
    if (g_current) ApplySearchPaths(g_current->ctx);
}

void ClearSearchFolders() {
    g_searchFirst.clear();
    if (g_current) ApplySearchPaths(g_current->ctx);
}

std::vector<std::filesystem::path> DefaultSearchPaths() {
    std::vector<std::filesystem::path> paths;
    const char* all = proj_info().searchpath;
    std::string text = all ? all : "";
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(':', start);
        if (end == std::string::npos) end = text.size();
        // Empty entries are skipped: "/a::/b" yields "/a" and "/b".
        if (end > start) paths.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return paths;
}

void ClearCaches() {
    // Drops only this module's share, so the next Current starts a fresh context while living
    // objects keep the old one.
    g_current.reset();
    if (g_liveObjects == 0) {
        proj_cleanup();
    } else {
        // proj_cleanup frees resources shared by all contexts and is meant to run after the
        // objects are freed, so it waits for ObjectReleased.
        g_cleanupPending = true;
    }
}

std::vector<DatabaseCrs> ListDatabaseCrs(const std::string& authority) {
    std::vector<DatabaseCrs> result;
    auto holder = Current();
    PROJ_CRS_LIST_PARAMETERS* params = proj_get_crs_list_parameters_create();
    PJ_TYPE types[] = {PJ_TYPE_PROJECTED_CRS, PJ_TYPE_GEOGRAPHIC_2D_CRS, PJ_TYPE_GEOCENTRIC_CRS};
    params->types = types;
    params->typesCount = 3;
    params->allow_deprecated = 0;
    int count = 0;
    PROJ_CRS_INFO** list =
        proj_get_crs_info_list_from_database(holder->ctx, authority.c_str(), params, &count);
    // A failed query gives a null list and so an empty result; a null code or name becomes an
    // empty string.
    for (int i = 0; list && i < count; ++i)
        result.push_back({list[i]->code ? list[i]->code : "", list[i]->name ? list[i]->name : ""});
    proj_crs_info_list_destroy(list);
    proj_get_crs_list_parameters_destroy(params);
    return result;
}

}  // namespace tarvex::projlib
