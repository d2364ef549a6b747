/*
 * Loads the 8-bit PCRE2 library at run time and offers it through the option bits, information
 * codes and int offset vector of the older PCRE interface. Load has to succeed before patterns can
 * be compiled or matched; Compile then yields a pattern for Exec, FullInfo, GetNamedSubstring and
 * Free. Exec fills the offset vector that GetNamedSubstring later reads. One match data block and
 * one error text belong to the object and are reused between calls, so two threads must not match
 * through the same object at once.
 */
#include "platform/pcre_dyn_wrapper.h"

#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <type_traits>

namespace tarvex {

namespace {

// The library's own types, declared here so that no library header is needed to build.
using Pcre2Size = std::size_t;
using Pcre2Sptr = const unsigned char*;
constexpr Pcre2Size kZeroTerminated = ~Pcre2Size(0);
// PCRE2 marks the offsets of a group that took no part with this value; it has the same bits as
// the zero-terminated length but is read in results, not passed in.
constexpr Pcre2Size kUnset = ~Pcre2Size(0);
constexpr std::uint32_t kJitComplete = 0x1;

using CompileFn = void* (*)(Pcre2Sptr, Pcre2Size, std::uint32_t, int*, Pcre2Size*, void*);
using CodeFreeFn = void (*)(void*);
using MatchFn = int (*)(const void*, Pcre2Sptr, Pcre2Size, Pcre2Size, std::uint32_t, void*, void*);
using MatchDataCreateFn = void* (*)(std::uint32_t, void*);
using MatchDataFreeFn = void (*)(void*);
using OvectorPointerFn = Pcre2Size* (*)(void*);
using PatternInfoFn = int (*)(const void*, std::uint32_t, void*);
using ErrorMessageFn = int (*)(int, unsigned char*, Pcre2Size);
using NametableScanFn = int (*)(const void*, Pcre2Sptr, Pcre2Sptr*, Pcre2Sptr*);
using JitCompileFn = int (*)(void*, std::uint32_t);

struct OptionMap {
    int classic;
    std::uint32_t pcre2;
};

// Compile-time options, old bit -> PCRE2 bit.
constexpr OptionMap kCompileOptions[] = {
    {pcre_opt::kCaseless, 0x00000008u},      {pcre_opt::kMultiline, 0x00000400u},
    {pcre_opt::kDotAll, 0x00000020u},        {pcre_opt::kExtended, 0x00000080u},
    {pcre_opt::kAnchored, 0x80000000u},      {pcre_opt::kDollarEndOnly, 0x00000010u},
    {pcre_opt::kUngreedy, 0x00040000u},      {pcre_opt::kUtf8, 0x00080000u},
    {pcre_opt::kNoAutoCapture, 0x00002000u}, {pcre_opt::kNoUtf8Check, 0x40000000u},
    {pcre_opt::kFirstLine, 0x00000100u},     {pcre_opt::kDupNames, 0x00000040u},
    {pcre_opt::kUcp, 0x00020000u},
};

// Match-time options.
constexpr OptionMap kMatchOptions[] = {
    {pcre_opt::kAnchored, 0x80000000u},        {pcre_opt::kNotBol, 0x00000001u},
    {pcre_opt::kNotEol, 0x00000002u},          {pcre_opt::kNotEmpty, 0x00000004u},
    {pcre_opt::kNotEmptyAtStart, 0x00000008u}, {pcre_opt::kNoUtf8Check, 0x40000000u},
};

// Bits missing from the table are dropped silently. With kCompileOptions, kCaseless and kDotAll
// together become 0x08 | 0x20 = 0x28.
template <std::size_t N>
std::uint32_t Translate(int options, const OptionMap (&table)[N]) {
    std::uint32_t out = 0;
    for (const auto& m : table)
        if (options & m.classic) out |= m.pcre2;
    return out;
}

// Old information code -> PCRE2 code; -1 when there is none.
int InfoCode(int what) {
    // The results are PCRE2's own request numbers, written out because its header is not included.
    // FullInfo turns -1 into a bad option error.
    switch (what) {
        case pcre_info::kSize:
            return 22;
        case pcre_info::kCaptureCount:
            return 4;
        case pcre_info::kBackrefMax:
            return 2;
        case pcre_info::kNameEntrySize:
            return 18;
        case pcre_info::kNameCount:
            return 17;
        case pcre_info::kNameTable:
            return 19;
        default:
            return -1;
    }
}

}  // namespace

// Either all of these pointers are set or the whole table is discarded, so a non-null m_api is the
// one test the other methods need before calling through it.
struct CPcreDynWrapper::Api {
    CompileFn compile = nullptr;
    CodeFreeFn codeFree = nullptr;
    MatchFn match = nullptr;
    MatchDataCreateFn matchDataCreate = nullptr;
    MatchDataFreeFn matchDataFree = nullptr;
    OvectorPointerFn ovectorPointer = nullptr;
    PatternInfoFn patternInfo = nullptr;
    ErrorMessageFn errorMessage = nullptr;
    NametableScanFn nametableScan = nullptr;
    JitCompileFn jitCompile = nullptr;
};

CPcreDynWrapper::CPcreDynWrapper() = default;
CPcreDynWrapper::~CPcreDynWrapper() { Unload(); }

int CPcreDynWrapper::Load(const char* libraryName) {
    // The former library goes first, so a Load that fails leaves nothing loaded rather than the
    // previous library.
    Unload();
    if (!libraryName) return -1;
    // RTLD_NOW makes unresolved function symbols fail here instead of in a later call; RTLD_LOCAL
    // keeps the library's names from serving libraries loaded afterwards.
    m_module = ::dlopen(libraryName, RTLD_NOW | RTLD_LOCAL);
    if (!m_module) return -1;

    auto api = std::make_unique<Api>();
    bool complete = true;
    auto bind = [&](auto& slot, const char* name) {
        // After the first missing function the rest are not looked up and their slots become null.
        void* symbol = complete ? ::dlsym(m_module, name) : nullptr;
        if (!symbol) complete = false;
        slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(symbol);
    };
    bind(api->compile, "pcre2_compile_8");
    bind(api->codeFree, "pcre2_code_free_8");
    bind(api->match, "pcre2_match_8");
    bind(api->matchDataCreate, "pcre2_match_data_create_8");
    bind(api->matchDataFree, "pcre2_match_data_free_8");
    bind(api->ovectorPointer, "pcre2_get_ovector_pointer_8");
    bind(api->patternInfo, "pcre2_pattern_info_8");
    bind(api->errorMessage, "pcre2_get_error_message_8");
    bind(api->nametableScan, "pcre2_substring_nametable_scan_8");
    bind(api->jitCompile, "pcre2_jit_compile_8");
    if (!complete) {
        // m_api is not set yet at this point, so this just closes the module; the half-filled
        // table is freed on return.
        Unload();
        return -1;
    }
    m_api = std::move(api);
    return 1;
}

int CPcreDynWrapper::Unload() {
    // The match data must go before dlclose, since the function that frees it lives in the
    // library. Clearing every member afterwards makes a second Unload harmless.
    if (m_matchData && m_api) m_api->matchDataFree(m_matchData);
    m_matchData = nullptr;
    m_matchPairs = 0;
    m_api.reset();
    if (m_module) ::dlclose(m_module);
    m_module = nullptr;
    return 1;
}

PcrePattern* CPcreDynWrapper::Compile(const char* pattern, int options, const char** errorText,
                                      int* errorOffset, const unsigned char* /*tables*/) {
    if (!m_api || !pattern) return nullptr;
    int errorCode = 0;
    Pcre2Size offset = 0;
    void* code = m_api->compile(reinterpret_cast<Pcre2Sptr>(pattern), kZeroTerminated,
                                Translate(options, kCompileOptions), &errorCode, &offset, nullptr);
    if (!code) {
        unsigned char buffer[256] = {};
        // A negative result means an unknown code or a text too long for the buffer; both give the
        // numbered text instead.
        if (m_api->errorMessage(errorCode, buffer, sizeof buffer) < 0)
            std::snprintf(reinterpret_cast<char*>(buffer), sizeof buffer, "pattern error %d",
                          errorCode);
        // The caller gets a pointer into this member, so the text lasts only until the next failed
        // Compile on this object or its end.
        m_errorText = reinterpret_cast<const char*>(buffer);
        if (errorText) *errorText = m_errorText.c_str();
        // The offset is capped at the largest int, because a plain cast of a bigger value could
        // turn negative.
        if (errorOffset)
            *errorOffset = offset > Pcre2Size(std::numeric_limits<int>::max())
                               ? std::numeric_limits<int>::max()
                               : static_cast<int>(offset);
        return nullptr;
    }
    if (errorText) *errorText = nullptr;
    if (errorOffset) *errorOffset = 0;
    return static_cast<PcrePattern*>(code);
}

int CPcreDynWrapper::Exec(const PcrePattern* code, const PcreExtra* /*extra*/, const char* subject,
                          int length, int startOffset, int options, int* ovector, int ovectorSize) {
    if (!m_api) return 0;
    // The lengths are checked while still signed: a negative one would become a huge size in the
    // casts below.
    if (!code || !subject || length < 0 || startOffset < 0 || startOffset > length ||
        ovectorSize < 0 || (ovectorSize > 0 && !ovector))
        return kPcreErrorBadOption;

    // The old library used the first two thirds of the vector for offset pairs.
    const int pairs = ovectorSize / 3;
    // An ovectorSize of 30 gives 10 pairs: offsets go into the first 20 ints and the last 10 are
    // not touched. A size below 3 still needs a block of one pair for the match itself.
    const int wanted = pairs > 0 ? pairs : 1;
    // The block is kept between calls and rebuilt only when the number of pairs changes.
    if (!m_matchData || m_matchPairs != wanted) {
        if (m_matchData) m_api->matchDataFree(m_matchData);
        m_matchData = m_api->matchDataCreate(static_cast<std::uint32_t>(wanted), nullptr);
        m_matchPairs = m_matchData ? wanted : 0;
        if (!m_matchData) return -6;  // out of memory, as the old library said it
    }
    int rc = m_api->match(code, reinterpret_cast<Pcre2Sptr>(subject), Pcre2Size(length),
                          Pcre2Size(startOffset), Translate(options, kMatchOptions), m_matchData,
                          nullptr);
    if (rc < 0) return rc;
    // With no room for a pair, a match is reported as 0, the value that also means the vector was
    // too small.
    if (pairs == 0) return 0;

    const Pcre2Size* vector = m_api->ovectorPointer(m_matchData);
    // A positive rc is the highest matched group plus one; 0 means there were more groups than
    // pairs, so every pair is filled. Matching (a)(b)? on "a" with 3 pairs gives rc 2: ints 0 to 3
    // are written and the pair of group 2 is left as it was. Callers must therefore read only
    // pairs below rc.
    const int filled = rc == 0 ? pairs : (rc < pairs ? rc : pairs);
    for (int i = 0; i < 2 * filled; ++i)
        ovector[i] = vector[i] == kUnset ? -1 : static_cast<int>(vector[i]);
    return rc;
}

int CPcreDynWrapper::FullInfo(const PcrePattern* code, const PcreExtra* /*extra*/, int what,
                              void* where) {
    if (!m_api) return 0;
    const int pcre2What = InfoCode(what);
    if (!code || !where || pcre2What < 0) return kPcreErrorBadOption;
    // Counts come back as 32-bit values and the table as a pointer: the same shapes the
    // old library wrote, so the caller's place is filled directly.
    return m_api->patternInfo(code, static_cast<std::uint32_t>(pcre2What), where);
}

int CPcreDynWrapper::GetNamedSubstring(const PcrePattern* code, const char* subject,
                                       const int* ovector, int stringCount, const char* name,
                                       const char** substring) {
    if (!m_api) return -1;
    // Cleared before the other checks, so after a failure the caller holds null, which
    // FreeSubstring accepts.
    if (substring) *substring = nullptr;
    if (!code || !subject || !ovector || !name || !substring) return kPcreErrorNoSubstring;

    Pcre2Sptr first = nullptr, last = nullptr;
    // The scan returns the size of one table entry and points first and last at the entries with
    // this name. An entry starts with its group number in two bytes, high byte first: 1 and 2
    // stand for group 258.
    const int entrySize =
        m_api->nametableScan(code, reinterpret_cast<Pcre2Sptr>(name), &first, &last);
    if (entrySize <= 0 || !first || !last) return kPcreErrorNoSubstring;

    // With duplicate names the first group of that name that took part in the match wins,
    // else the first group of that name.
    int group = (first[0] << 8) | first[1];
    // last is itself an entry, hence the <=. If groups 1 and 2 share the name and only 2 matched,
    // ovector[2] is -1 and ovector[4] is not, so group 2 is taken.
    for (Pcre2Sptr entry = first; entry <= last; entry += entrySize) {
        const int g = (entry[0] << 8) | entry[1];
        // The comparison with stringCount must come first: pairs from that number on were not
        // filled by Exec.
        if (g < stringCount && ovector[2 * g] >= 0) {
            group = g;
            break;
        }
    }
    // stringCount is expected to be Exec's positive result; with 0 every group is turned down
    // here.
    if (group < 0 || group >= stringCount) return kPcreErrorNoSubstring;

    const int start = ovector[2 * group];
    const int end = ovector[2 * group + 1];
    // A group that did not take part has no text (not even an empty one).
    if (start < 0) return kPcreErrorUnset;
    const int length = (start >= 0 && end >= start) ? end - start : 0;
    char* text = static_cast<char*>(std::malloc(std::size_t(length) + 1));
    if (!text) return -6;
    if (length > 0) std::memcpy(text, subject + start, std::size_t(length));
    text[length] = '\0';
    *substring = text;
    // The length leaves out the closing zero, and the text may hold zero bytes of its own, so
    // callers should rely on this number rather than strlen.
    return length;
}

int CPcreDynWrapper::FreeSubstring(const char* substring) {
    // The text was allocated here, not by the library: releasing it never needs the library.
    std::free(const_cast<char*>(substring));
    return 0;
}

int CPcreDynWrapper::Free(PcrePattern* code) {
    // Patterns have to be freed before Unload or another Load: once the table is gone this call
    // does nothing, and a newly loaded library did not allocate them.
    if (m_api && code) m_api->codeFree(code);
    return 0;
}

PcreExtra* CPcreDynWrapper::Study(PcrePattern* code, int /*options*/, const char** errorText) {
    if (errorText) *errorText = nullptr;
    if (m_api && code) m_api->jitCompile(code, kJitComplete);  // no JIT: matching still works
    // PCRE2 attaches the JIT code to the pattern itself, so there is no separate study block to
    // return; matching uses it from there and Free releases it with the pattern. Null with a null
    // error text means that nothing went wrong.
    return nullptr;
}

}  // namespace tarvex
