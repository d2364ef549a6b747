// One key of the settings file: how its value is spelled, what a missing or unreadable
// value becomes, and which holder it fills. The catalogue is a list of these per section;
// one loader and one saver walk it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>

#include "settings/ini_file.h"
#include "settings/settings.h"
#include "settings/value_forms.h"

namespace tarvex::ini {

// A fixed-size, zero-terminated text field of a record.
struct CharField {
    char* data;
    std::size_t size;  // including the terminating zero
};

// Visits a holder with one lambda per holder type.
template <class... F>
struct Overload : F... {
    using F::operator()...;
};
template <class... F>
Overload(F...) -> Overload<F...>;

using HolderRef = std::variant<int*, double*, std::string*, std::int64_t*, AtomicDouble*,
                               std::uint8_t*, CharField>;
using Holder = std::function<HolderRef(Settings&)>;

enum class Form {
    Integer,      // "%d"; a missing key gives the default, digits are read as far as they go
    IntegerText,  // "%d" read as text with a default text, then one "%d" conversion
    Real,         // in the key's format, one "%lf" conversion
    LooseReal,    // in the key's format, the leading number or 0.0
    Text,
    HexText,    // every byte as two hex digits
    HexNumber,  // "%#x"
    Date,       // mm/dd/yy of seconds since 1980; 0 is an empty text
    ClockTime,  // low 32 bits of seconds since 1970
    WriteOnly,  // saved as an integer, never read back
};

enum class DefaultKind {
    Constant,  // the catalogue's text or number
    Current,   // the holder's present value: a missing key leaves it alone
    None,      // no default text: a missing key fails the conversion
};

struct KeyRule {
    std::string key;
    Form form = Form::Integer;
    Holder holder;
    DefaultKind defaultKind = DefaultKind::Constant;
    std::string defaultText;      // text-read forms
    long long defaultNumber = 0;  // Integer and ClockTime
    RealFormat format = kFixed6;
    // The value of a text that does not convert; nothing: the holder is left as it is.
    std::optional<double> notNumber;
    // Inclusive bounds and the value that replaces anything outside them.
    std::optional<double> min, max;
    std::optional<double> outOfRange;

    KeyRule&& Between(double lo, double hi, double replacement) && {
        min = lo;
        max = hi;
        outOfRange = replacement;
        return std::move(*this);
    }
    KeyRule&& AtLeast(double lo, double replacement) && {
        min = lo;
        outOfRange = replacement;
        return std::move(*this);
    }
};

// Row builders, named after the forms of the catalogue tables.
KeyRule Int(std::string key, Holder holder, long long def);
KeyRule IntCurrent(std::string key, Holder holder);
KeyRule IntText(std::string key, Holder holder, std::string defText,
                std::optional<double> notNumber);
KeyRule Real(std::string key, Holder holder, RealFormat format, std::string defText,
             std::optional<double> notNumber);
// A real read with no default text, so a missing key takes the replacement value.
KeyRule RealNoDefault(std::string key, Holder holder, RealFormat format, double replacement);
KeyRule LooseReal(std::string key, Holder holder, RealFormat format, std::string defText);
KeyRule Text(std::string key, Holder holder, std::string defText);
KeyRule TextCurrent(std::string key, Holder holder);
KeyRule HexText(std::string key, Holder holder);
KeyRule HexNumber(std::string key, Holder holder, std::string defText);
KeyRule Date(std::string key, Holder holder, std::string defText);
KeyRule ClockTime(std::string key, Holder holder, long long def);
KeyRule WriteOnly(std::string key, Holder holder);

void LoadKey(const KeyRule& rule, Settings& settings, const IniFile& file,
             std::string_view section);
void SaveKey(const KeyRule& rule, Settings& settings, IniFile& file, std::string_view section);

}  // namespace tarvex::ini

// A holder that is a member of the settings object.
#define TARVEX_HOLD(member) \
    [](::tarvex::Settings& s) -> ::tarvex::ini::HolderRef { return &s.member; }
