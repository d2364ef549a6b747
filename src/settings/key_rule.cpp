/*
 * Moves single settings between the program's variables and the lines of the settings file, driven
 * by rules. A rule names the key, the form of its text, its default and a holder function that
 * finds the variable in a Settings object. The small builder functions make such rules; LoadKey
 * and SaveKey then switch on the form. Both reach the variable through GetNumber, SetNumber,
 * GetText and SetText, which hide its type, so numbers of different types share one path as
 * double. Loading also applies defaults, and for some forms bounds and replacements; saving writes
 * the variable as it stands.
 */
#include "settings/key_rule.h"

#include <cstring>

#include "settings/date_form.h"

namespace tarvex::ini {
namespace {

double GetNumber(const HolderRef& ref) {
    return std::visit(Overload{[](int* p) { return double(*p); }, [](double* p) { return *p; },
                               [](std::int64_t* p) { return double(*p); },
                               [](AtomicDouble* p) { return p->load(); },
                               [](std::uint8_t* p) { return double(*p); },
                               [](std::string*) { return 0.0; }, [](CharField) { return 0.0; }},
                      ref);
}

// Casting to a whole-number holder drops the fraction, so 2.9 is stored as 2. A text holder
// ignores the number, just as GetNumber gives 0.0 for one.
void SetNumber(const HolderRef& ref, double value) {
    std::visit(
        Overload{[&](int* p) { *p = static_cast<int>(value); }, [&](double* p) { *p = value; },
                 [&](std::int64_t* p) { *p = static_cast<std::int64_t>(value); },
                 [&](AtomicDouble* p) { p->store(value); },
                 // A one-byte field stops at its ends (300 is 255, not 44).
                 [&](std::uint8_t* p) {
                     *p = value >= 255.0 ? 255 : value > 0.0 ? static_cast<std::uint8_t>(value) : 0;
                 },
                 [](std::string*) {}, [](CharField) {}},
        ref);
}

std::string GetText(const HolderRef& ref) {
    if (auto p = std::get_if<std::string*>(&ref)) return **p;
    // The length is bounded by the field size, so a field filled to its last byte without a
    // terminator is not read past its end.
    if (auto f = std::get_if<CharField>(&ref))
        return std::string(f->data, ::strnlen(f->data, f->size));
    return {};
}

void SetText(const HolderRef& ref, std::string_view text) {
    if (auto p = std::get_if<std::string*>(&ref)) {
        **p = std::string(text);
    } else if (auto f = std::get_if<CharField>(&ref)) {
        // One byte is kept for the terminator, which the copy below includes: a field of 20 bytes
        // takes at most 19 bytes of text. The field needs a size of at least 1.
        std::string cut = CutUtf8(text, f->size - 1);
        std::memcpy(f->data, cut.c_str(), cut.size() + 1);
    }
}

// The bounds themselves are allowed, and a bound that is not set does not restrict.
bool OutOfRange(const KeyRule& rule, double v) {
    return (rule.min && v < *rule.min) || (rule.max && v > *rule.max);
}

// Stores a converted number, or the rule's replacement when it did not convert or lies
// outside the bounds; with no replacement the holder keeps its value.
void StoreChecked(const KeyRule& rule, const HolderRef& ref, std::optional<double> value) {
    if (!value) {
        if (rule.notNumber) SetNumber(ref, *rule.notNumber);
        return;
    }
    if (OutOfRange(rule, *value)) {
        // A rule without its own out-of-range replacement uses the one for unreadable numbers.
        // With max 8 and only notNumber = 0 set, a value of 9 is stored as 0. The replacement
        // itself is not tested against the bounds.
        std::optional<double> replacement = rule.outOfRange ? rule.outOfRange : rule.notNumber;
        if (replacement) SetNumber(ref, *replacement);
        return;
    }
    SetNumber(ref, *value);
}

// The text a text-read form works on: the stored one, else the default text.
std::string StoredOrDefault(const KeyRule& rule, const HolderRef& ref, const IniFile& file,
                            std::string_view section) {
    // A key that is present with an empty value counts as stored; the default stands in only for a
    // missing key or section.
    if (auto stored = file.Get(section, rule.key)) return *stored;
    switch (rule.defaultKind) {
        case DefaultKind::None:
            return {};
        case DefaultKind::Constant:
            return rule.defaultText;
        case DefaultKind::Current:
            break;
    }
    // The current value is turned into the text SaveKey would write and then read back by the
    // caller, so a real number comes back only with the digits its format keeps.
    switch (rule.form) {
        case Form::IntegerText:
            return FormatInt(static_cast<long long>(GetNumber(ref)));
        case Form::Real:
        case Form::LooseReal:
            return FormatReal(GetNumber(ref), rule.format);
        case Form::HexText:
            return HexEncodeText(GetText(ref));
        case Form::HexNumber:
            return FormatHexNumber(static_cast<unsigned>(static_cast<long long>(GetNumber(ref))));
        default:
            return GetText(ref);
    }
}

// Common start of the builders; what they do not set stays at the defaults of KeyRule.
KeyRule Row(std::string key, Form form, Holder holder) {
    KeyRule rule;
    rule.key = std::move(key);
    rule.form = form;
    rule.holder = std::move(holder);
    return rule;
}

}  // namespace

KeyRule Int(std::string key, Holder holder, long long def) {
    KeyRule rule = Row(std::move(key), Form::Integer, std::move(holder));
    rule.defaultNumber = def;
    return rule;
}

// A missing key leaves the holder's own value in force, though that value still passes through the
// bounds check in LoadKey.
KeyRule IntCurrent(std::string key, Holder holder) {
    KeyRule rule = Row(std::move(key), Form::Integer, std::move(holder));
    rule.defaultKind = DefaultKind::Current;
    return rule;
}

KeyRule IntText(std::string key, Holder holder, std::string defText,
                std::optional<double> notNumber) {
    KeyRule rule = Row(std::move(key), Form::IntegerText, std::move(holder));
    rule.defaultText = std::move(defText);
    rule.notNumber = notNumber;
    return rule;
}

KeyRule Real(std::string key, Holder holder, RealFormat format, std::string defText,
             std::optional<double> notNumber) {
    KeyRule rule = Row(std::move(key), Form::Real, std::move(holder));
    rule.format = format;
    rule.defaultText = std::move(defText);
    rule.notNumber = notNumber;
    return rule;
}

// The kind is set after Real has filled in the rule, so a missing key gives an empty text to scan,
// and the replacement is stored when the scan finds no number.
KeyRule RealNoDefault(std::string key, Holder holder, RealFormat format, double replacement) {
    KeyRule rule = Real(std::move(key), std::move(holder), format, "", replacement);
    rule.defaultKind = DefaultKind::None;
    return rule;
}

// Takes no replacement, because LoadKey stores 0.0 for text that does not scan and applies no
// bounds to this form.
KeyRule LooseReal(std::string key, Holder holder, RealFormat format, std::string defText) {
    KeyRule rule = Row(std::move(key), Form::LooseReal, std::move(holder));
    rule.format = format;
    rule.defaultText = std::move(defText);
    return rule;
}

KeyRule Text(std::string key, Holder holder, std::string defText) {
    KeyRule rule = Row(std::move(key), Form::Text, std::move(holder));
    rule.defaultText = std::move(defText);
    return rule;
}

KeyRule TextCurrent(std::string key, Holder holder) {
    KeyRule rule = Row(std::move(key), Form::Text, std::move(holder));
    rule.defaultKind = DefaultKind::Current;
    return rule;
}

KeyRule HexText(std::string key, Holder holder) {
    KeyRule rule = Row(std::move(key), Form::HexText, std::move(holder));
    rule.defaultKind = DefaultKind::Current;
    return rule;
}

KeyRule HexNumber(std::string key, Holder holder, std::string defText) {
    KeyRule rule = Row(std::move(key), Form::HexNumber, std::move(holder));
    rule.defaultText = std::move(defText);
    return rule;
}

KeyRule Date(std::string key, Holder holder, std::string defText) {
    KeyRule rule = Row(std::move(key), Form::Date, std::move(holder));
    rule.defaultText = std::move(defText);
    return rule;
}

// The holder must refer to a std::int64_t, since SaveKey asks the variant for exactly that type
// and std::get throws for another.
KeyRule ClockTime(std::string key, Holder holder, long long def) {
    KeyRule rule = Row(std::move(key), Form::ClockTime, std::move(holder));
    rule.defaultNumber = def;
    return rule;
}

// The key is written as a whole number on saving, while LoadKey leaves the variable alone.
KeyRule WriteOnly(std::string key, Holder holder) {
    return Row(std::move(key), Form::WriteOnly, std::move(holder));
}

void LoadKey(const KeyRule& rule, Settings& settings, const IniFile& file,
             std::string_view section) {
    const HolderRef ref = rule.holder(settings);
    switch (rule.form) {
        case Form::Integer: {
            std::optional<std::string> stored = file.Get(section, rule.key);
            // This form always yields a number, so StoreChecked can use rule.notNumber only as the
            // fallback for a value outside the bounds.
            double value = stored ? ProfileInt(*stored)
                           : rule.defaultKind == DefaultKind::Current
                               ? GetNumber(ref)
                               : static_cast<double>(rule.defaultNumber);
            StoreChecked(rule, ref, value);
            return;
        }
        case Form::IntegerText: {
            std::optional<int> value = ScanInt(StoredOrDefault(rule, ref, file, section));
            StoreChecked(rule, ref, value ? std::optional<double>(*value) : std::nullopt);
            return;
        }
        case Form::Real:
            StoreChecked(rule, ref, ScanReal(StoredOrDefault(rule, ref, file, section)));
            return;
        case Form::LooseReal:
            SetNumber(ref, ScanReal(StoredOrDefault(rule, ref, file, section)).value_or(0.0));
            return;
        case Form::Text:
            SetText(ref, StoredOrDefault(rule, ref, file, section));
            return;
        case Form::HexText:
            // Text that does not decode leaves the holder unchanged.
            if (auto text = HexDecodeText(StoredOrDefault(rule, ref, file, section))) {
                SetText(ref, *text);
            }
            return;
        case Form::HexNumber:
            if (auto value = ScanHex(StoredOrDefault(rule, ref, file, section))) {
                // Going through int lets a mask with its top bit set fit a signed holder: FFE7FFFF
                // becomes -1572865, the same 32 bits.
                SetNumber(ref, static_cast<int>(*value));
            }
            return;
        case Form::Date:
            SetNumber(ref, ReadDateText(StoredOrDefault(rule, ref, file, section)));
            return;
        case Form::ClockTime: {
            // Only the low 32 bits are stored; they read back as an unsigned count.
            std::optional<std::string> stored = file.Get(section, rule.key);
            int low = stored ? ProfileInt(*stored) : static_cast<int>(rule.defaultNumber);
            // The unsigned step comes before the widening to double; without it a count above
            // 2147483647 would come back negative.
            SetNumber(ref, static_cast<double>(static_cast<std::uint32_t>(low)));
            return;
        }
        case Form::WriteOnly:
            return;
    }
}

// Bounds and replacements are not applied here, so a value set outside them by the program is
// written unchanged and corrected, if the rule says so, at the next load.
void SaveKey(const KeyRule& rule, Settings& settings, IniFile& file, std::string_view section) {
    const HolderRef ref = rule.holder(settings);
    std::string value;
    switch (rule.form) {
        case Form::Integer:
        case Form::IntegerText:
        case Form::WriteOnly:
            value = FormatInt(static_cast<long long>(GetNumber(ref)));
            break;
        case Form::Real:
        case Form::LooseReal:
            value = FormatReal(GetNumber(ref), rule.format);
            break;
        case Form::Text:
            value = GetText(ref);
            break;
        case Form::HexText:
            value = HexEncodeText(GetText(ref));
            break;
        case Form::HexNumber:
            // The double goes through long long first because converting a negative double
            // straight to unsigned is undefined; -1 becomes FFFFFFFF this way.
            value = FormatHexNumber(static_cast<unsigned>(static_cast<long long>(GetNumber(ref))));
            break;
        case Form::Date:
            value = WriteDateText(GetNumber(ref));
            break;
        case Form::ClockTime: {
            auto seconds = std::get<std::int64_t*>(ref);
            // Keeps the low 32 bits and writes them as a signed number: 3000000000 seconds is
            // written as -1294967296, which the unsigned step in LoadKey turns back into
            // 3000000000.
            value = FormatInt(static_cast<std::int32_t>(static_cast<std::uint32_t>(*seconds)));
            break;
        }
    }
    file.Set(section, rule.key, value);
}

}  // namespace tarvex::ini
