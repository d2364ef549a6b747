#include "model/open/format_registry.h"

#include <algorithm>

namespace tarvex {

void FormatRegistry::Add(FileFormat format) {
    if (FileFormat* same = Find(format.key)) {
        *same = std::move(format);
        return;
    }
    m_formats.push_back(std::move(format));
}

void FormatRegistry::Install(FileFormat format) {
    if (format.install) format.install();
    Add(std::move(format));
}

void FormatRegistry::Remove(std::string_view key) {
    m_formats.remove_if([&](const FileFormat& f) { return f.key == key; });
}

const FileFormat* FormatRegistry::Find(std::string_view key) const {
    for (const FileFormat& f : m_formats)
        if (f.key == key) return &f;
    return nullptr;
}

FileFormat* FormatRegistry::Find(std::string_view key) {
    for (FileFormat& f : m_formats)
        if (f.key == key) return &f;
    return nullptr;
}

std::vector<const OpenFilterLine*> FormatRegistry::FilterLines() const {
    std::vector<const OpenFilterLine*> lines;
    for (const FileFormat& f : m_formats)
        for (const OpenFilterLine& line : f.filters) lines.push_back(&line);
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
    return line ? line->storedType : 0;
}

std::vector<FormatRegistry::Step> FormatRegistry::Cascade() const {
    std::vector<Step> steps;
    for (const FileFormat& f : m_formats)
        for (const CascadeStep& step : f.cascade)
            steps.push_back({&step, step.open ? &step.open : &f.open});
    std::stable_sort(steps.begin(), steps.end(),
                     [](const Step& a, const Step& b) { return a.step->place < b.step->place; });
    return steps;
}

OpenResult FormatRegistry::Open(std::string_view key, const std::string& path) const {
    const FileFormat* f = Find(key);
    return f && f->open ? f->open(path) : OpenResult::NotMine();
}

int FormatRegistry::Confirm(std::string_view key, const std::string& path) const {
    const FileFormat* f = Find(key);
    return f && f->confirm ? f->confirm(path) : 1;
}

FormatRegistry& Formats() {
    static FormatRegistry formats;
    return formats;
}

}  // namespace tarvex
