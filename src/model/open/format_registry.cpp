/*
 * Keeps the registered file formats in a list and answers lookups by format key, line key, stored
 * type or place with pointers into that list. Add runs RefuseClashes before it changes anything,
 * so a refused format leaves the registry as it was. The lookups rely on the uniqueness those
 * checks enforce: each walks the list in registration order and returns its first match.
 * FilterLines and Cascade gather pointers across the formats and sort only the gathered vector,
 * never the list.
 */
#include "model/open/format_registry.h"

#include <algorithm>
#include <stdexcept>

namespace tarvex {
namespace {

// Never returns, so code after a call to it runs only when the check passed.
[[noreturn]] void Refuse(const FileFormat& format, const std::string& what) {
    throw std::invalid_argument("file format \"" + format.key + "\": " + what);
}

}  // namespace

int FormatRegistry::NextFreeStoredType() const {
    // Starting from 0 makes an empty registry answer 1, so 0 is never offered. Gaps are not
    // reused: types 1, 2 and 9 give 10.
    int highest = 0;
    for (const FileFormat& f : m_formats)
        for (const OpenFilterLine& line : f.filters) highest = std::max(highest, line.storedType);
    return highest + 1;
}

void FormatRegistry::RefuseClashes(const FileFormat& format) const {
    if (format.key.empty()) Refuse(format, "a format needs a key");
    const auto taken = [&](const std::string& what, const std::string& holder) {
        Refuse(format, what + " is taken by " + holder);
    };
    // The number suggested in a refusal must also clear the new format's own lines: with 14 the
    // highest registered and new lines of 14 and 15, it is 16.
    int nextFree = NextFreeStoredType();
    for (const OpenFilterLine& line : format.filters)
        nextFree = std::max(nextFree, line.storedType + 1);
    const auto refuseTakenType = [&](int storedType, const std::string& holder) {
        Refuse(format, "[File] Type " + std::to_string(storedType) + " is taken by " + holder +
                           "; the next free [File] Type is " + std::to_string(nextFree));
    };
    // Against itself first: two lines or two steps of one format.
    for (size_t i = 0; i < format.filters.size(); ++i)
        for (size_t j = 0; j < i; ++j) {
            // With j below i each pair is compared once and no line meets itself: three lines give
            // (1,0), (2,0) and (2,1).
            const OpenFilterLine& a = format.filters[i];
            const OpenFilterLine& b = format.filters[j];
            const std::string holder = "its own line \"" + b.key + "\"";
            if (a.key == b.key) taken("line key \"" + a.key + "\"", holder);
            // Several lines may hold 0, which is exempt from the clash test; two lines that both
            // hold 5 are refused.
            if (a.storedType != 0 && a.storedType == b.storedType)
                refuseTakenType(a.storedType, holder);
            if (a.listPlace == b.listPlace)
                taken("list place " + std::to_string(a.listPlace), holder);
        }
    for (size_t i = 0; i < format.cascade.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            if (format.cascade[i].place == format.cascade[j].place)
                taken("cascade place " + std::to_string(format.cascade[i].place),
                      "its own step \"" + format.cascade[j].name + "\"");
    // Then against every other format.
    for (const FileFormat& other : m_formats) {
        // A registered format with this key is the equal one Add is about to replace; compared
        // with it, every line would clash with its own copy.
        if (other.key == format.key) continue;
        for (const OpenFilterLine& a : format.filters)
            for (const OpenFilterLine& b : other.filters) {
                const std::string holder =
                    "the line \"" + b.key + "\" of format \"" + other.key + "\"";
                if (a.key == b.key) taken("line key \"" + a.key + "\"", holder);
                if (a.storedType != 0 && a.storedType == b.storedType)
                    refuseTakenType(a.storedType, holder);
                if (a.listPlace == b.listPlace)
                    taken("list place " + std::to_string(a.listPlace), holder);
            }
        // At most one format passes as last resort, so LastResort can stop at the first it meets.
        if (format.lastResort && other.lastResort)
            taken("the cascade's last resort", "format \"" + other.key + "\"");
        for (const CascadeStep& a : format.cascade)
            for (const CascadeStep& b : other.cascade)
                if (a.place == b.place)
                    taken("cascade place " + std::to_string(a.place),
                          "the step \"" + b.name + "\" of format \"" + other.key + "\"");
    }
}

void FormatRegistry::Add(FileFormat format) {
    FileFormat* same = Find(format.key);
    // The same unit registered again (a test or a benchmark that installs the program's
    // formats once more) replaces itself; a changed one is another unit.
    if (same && !(*same == format))
        Refuse(format, "the key is taken by another format (remove it first to replace it)");
    // Has to come before both the assignment and the push_back, as it reports a clash by throwing.
    RefuseClashes(format);
    if (same) {
        *same = std::move(format);
        // Assigning in place keeps the format's position, and a pointer to the FileFormat itself
        // still points at a live element.
        return;
    }
    m_formats.push_back(std::move(format));
}

void FormatRegistry::Install(FileFormat format) {
    // Runs before Add's checks and before the move empties the parameter. It runs again on each
    // repeated Install, and what it did remains when Add then throws.
    if (format.install) format.install();
    Add(std::move(format));
}

void FormatRegistry::Remove(std::string_view key) {
    // An unknown key removes nothing. Pointers to the removed format, its lines and its steps end
    // here; those to other formats stay good.
    m_formats.remove_if([&](const FileFormat& f) { return f.key == key; });
}

const FileFormat* FormatRegistry::LastResort() const {
    for (const FileFormat& f : m_formats)
        if (f.lastResort) return &f;
    return nullptr;
}

const FileFormat* FormatRegistry::Find(std::string_view key) const {
    for (const FileFormat& f : m_formats)
        if (f.key == key) return &f;
    return nullptr;
}

// Changes made through this pointer bypass RefuseClashes, so the caller must keep keys, stored
// types and places unique.
FileFormat* FormatRegistry::Find(std::string_view key) {
    for (FileFormat& f : m_formats)
        if (f.key == key) return &f;
    return nullptr;
}

std::vector<const OpenFilterLine*> FormatRegistry::FilterLines() const {
    std::vector<const OpenFilterLine*> lines;
    for (const FileFormat& f : m_formats)
        for (const OpenFilterLine& line : f.filters) lines.push_back(&line);
    // Sorts by ascending place: lines at 30, 10 and 20 come out as 10, 20, 30.
    std::stable_sort(lines.begin(), lines.end(),
                     [](const OpenFilterLine* a, const OpenFilterLine* b) {
                         return a->listPlace < b->listPlace;
                     });
    return lines;
}

const OpenFilterLine* FormatRegistry::LineOfKey(std::string_view lineKey) const {
    for (const FileFormat& f : m_formats)
        for (const OpenFilterLine& line : f.filters)
            if (line.key == lineKey) return &line;
    return nullptr;
}

const FileFormat* FormatRegistry::FormatOfLine(std::string_view lineKey) const {
    for (const FileFormat& f : m_formats)
        for (const OpenFilterLine& line : f.filters)
            if (line.key == lineKey) return &f;
    return nullptr;
}

const OpenFilterLine* FormatRegistry::LineOfStoredType(int storedType) const {
    for (const FileFormat& f : m_formats)
        for (const OpenFilterLine& line : f.filters)
            if (line.storedType == storedType) return &line;
    return nullptr;
}

int FormatRegistry::StoredTypeOf(std::string_view lineKey) const {
    const OpenFilterLine* line = LineOfKey(lineKey);
    // A 0 can also come from a registered line whose stored type is 0, so it does not prove the
    // line is absent.
    return line ? line->storedType : 0;
}

std::vector<FormatRegistry::Step> FormatRegistry::Cascade() const {
    std::vector<Step> steps;
    // A step's own opener wins over its format's. The pointer is never null, but the function it
    // points to may be empty when neither was set, so test it before calling.
    for (const FileFormat& f : m_formats)
        for (const CascadeStep& step : f.cascade)
            steps.push_back({&step, step.open ? &step.open : &f.open});
    std::stable_sort(steps.begin(), steps.end(),
                     [](const Step& a, const Step& b) { return a.step->place < b.step->place; });
    return steps;
}

OpenResult FormatRegistry::Open(std::string_view key, const OpenRequest& request) const {
    const FileFormat* f = Find(key);
    // A registered format without an opener declines just like an unknown key.
    return f && f->open ? f->open(request) : OpenResult::NotMine();
}

FormatRegistry& Formats() {
    // Built on the first call, so code running during start-up can register formats whatever the
    // order of static initialisation.
    static FormatRegistry formats;
    return formats;
}

}  // namespace tarvex
