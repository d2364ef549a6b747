// Regular expressions through the PCRE2 library, loaded at run time so that the program still
// starts (without pattern parsing) on a system that lacks it. The calls keep the classic
// PCRE shape the pattern parsers are written against: int offset vectors, option bits and
// information codes of the old library, a name table of 2-byte group numbers plus names.
// Every call is neutral while no library is bound: 0, and -1 for GetNamedSubstring.
#pragma once

#include <memory>
#include <string>

namespace tarvex {

// Opaque handles: a compiled pattern and the (always empty) study data.
struct PcrePattern;
struct PcreExtra;

// Option bits and information codes callers pass (values of the classic library).
namespace pcre_opt {
inline constexpr int kCaseless = 0x00000001;
inline constexpr int kMultiline = 0x00000002;
inline constexpr int kDotAll = 0x00000004;
inline constexpr int kExtended = 0x00000008;
inline constexpr int kAnchored = 0x00000010;
inline constexpr int kDollarEndOnly = 0x00000020;
inline constexpr int kNotBol = 0x00000080;
inline constexpr int kNotEol = 0x00000100;
inline constexpr int kUngreedy = 0x00000200;
inline constexpr int kNotEmpty = 0x00000400;
inline constexpr int kUtf8 = 0x00000800;
inline constexpr int kNoAutoCapture = 0x00001000;
inline constexpr int kNoUtf8Check = 0x00002000;
inline constexpr int kFirstLine = 0x00040000;
inline constexpr int kDupNames = 0x00080000;
inline constexpr int kNotEmptyAtStart = 0x10000000;
inline constexpr int kUcp = 0x20000000;
}  // namespace pcre_opt

namespace pcre_info {
inline constexpr int kSize = 1;
inline constexpr int kCaptureCount = 2;
inline constexpr int kBackrefMax = 3;
inline constexpr int kNameEntrySize = 7;
inline constexpr int kNameCount = 8;
inline constexpr int kNameTable = 9;
}  // namespace pcre_info

inline constexpr int kPcreErrorNoMatch = -1;
inline constexpr int kPcreErrorBadOption = -3;
inline constexpr int kPcreErrorNoSubstring = -7;
inline constexpr int kPcreErrorUnset = -55;

// The file name the program loads.
inline constexpr const char* kPcre2LibraryName = "libpcre2-8.so.0";

class CPcreDynWrapper {
public:
    CPcreDynWrapper();
    virtual ~CPcreDynWrapper();
    CPcreDynWrapper(const CPcreDynWrapper&) = delete;
    CPcreDynWrapper& operator=(const CPcreDynWrapper&) = delete;

    // Releases any library first. 1 when every export is bound; -1 otherwise, and then
    // nothing stays bound or mapped.
    int Load(const char* libraryName);
    int Unload();  // always 1
    bool IsLoaded() const { return m_module != nullptr; }

    // Null on a pattern error: *errorText (owned by this wrapper, valid until the next
    // Compile) and *errorOffset say what and where. The character tables are not supported
    // by the library any more and are ignored.
    PcrePattern* Compile(const char* pattern, int options, const char** errorText, int* errorOffset,
                         const unsigned char* tables);
    // > 0: number of pairs set in ovector (its first ovectorSize/3 pairs are filled);
    // 0: matched but the vector is too small; < 0: no match (-1) or an error.
    int Exec(const PcrePattern* code, const PcreExtra* extra, const char* subject, int length,
             int startOffset, int options, int* ovector, int ovectorSize);
    // 0 ok, negative on an unknown code; nothing is written when unbound.
    int FullInfo(const PcrePattern* code, const PcreExtra* extra, int what, void* where);
    // Length of the named group's text, copied into a malloc'd text for FreeSubstring;
    // negative when the name is not a group of the pattern (kPcreErrorNoSubstring) or no
    // group of that name took part in the match (kPcreErrorUnset).
    int GetNamedSubstring(const PcrePattern* code, const char* subject, const int* ovector,
                          int stringCount, const char* name, const char** substring);
    int FreeSubstring(const char* substring);
    int Free(PcrePattern* code);
    // Compiles the pattern for the JIT where the library has one. There is no separate
    // study data any more: the result is always null, which is not an error.
    PcreExtra* Study(PcrePattern* code, int options, const char** errorText);

private:
    struct Api;
    void* m_module = nullptr;
    std::unique_ptr<Api> m_api;
    void* m_matchData = nullptr;  // reused between Exec calls with the same vector size
    int m_matchPairs = 0;
    std::string m_errorText;
};

}  // namespace tarvex
