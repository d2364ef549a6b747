// The registered file formats. The program fills Formats() at start-up from its one list;
// a test may fill its own registry, or add a format of its own to the program's.
#pragma once

#include <list>
#include <string>
#include <string_view>
#include <vector>

#include "model/open/file_format.h"

namespace tarvex {

class FormatRegistry {
public:
    // Adds a format after those registered. The same unit registered again replaces itself
    // where it stands; a different format under a key taken, or a line key, [File] Type,
    // list place, cascade place or last resort that another format (or another line of its own)
    // holds, is refused with std::invalid_argument naming both and the next free [File] Type.
    void Add(FileFormat format);
    // Runs the format's install, then adds it: how the program registers its formats.
    void Install(FileFormat format);
    void Remove(std::string_view key);
    void Clear() { m_formats.clear(); }

    const FileFormat* Find(std::string_view key) const;
    FileFormat* Find(std::string_view key);

    // The format the cascade ends in, or nullptr.
    const FileFormat* LastResort() const;

    // File > Open's lines by their place, registration order among equal places.
    std::vector<const OpenFilterLine*> FilterLines() const;
    const OpenFilterLine* LineOfKey(std::string_view lineKey) const;
    // The format a line belongs to, or nullptr.
    const FileFormat* FormatOfLine(std::string_view lineKey) const;
    const OpenFilterLine* LineOfStoredType(int storedType) const;
    // The [File] Type of a line; 0 when no such line is registered.
    int StoredTypeOf(std::string_view lineKey) const;

    // The cascade's steps by their place, registration order among equal places, each with
    // the opener it calls.
    struct Step {
        const CascadeStep* step;
        const FormatOpener* open;  // may be empty: the step declines
    };
    std::vector<Step> Cascade() const;

    // A file sent to one format: its answer, or NotMine when it is not registered.
    OpenResult Open(std::string_view key, const OpenRequest& request) const;

    // One more than the largest [File] Type registered: what a new line takes.
    int NextFreeStoredType() const;

private:
    void RefuseClashes(const FileFormat& format) const;

    std::list<FileFormat> m_formats;  // a list: what Find returns stays where it is
};

// The program's formats.
FormatRegistry& Formats();

}  // namespace tarvex
