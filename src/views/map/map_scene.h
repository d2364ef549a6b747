// One drawing pass of the plan map's survey geometry as a list of primitives: line start and
// end symbols, interior positions, segments, reading dots, direction chevrons and the queue of
// numbered flags. The wx view strokes the list; tests read it.
#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <vector>

#include "model/containers/huge_page_vector.h"
#include "model/records/position.h"
#include "views/map/kept_track_points.h"
#include "views/map/map_transform.h"

namespace tarvex {

class TGrid;
class TReadingArray;

// What the pass reads of the survey, so it runs on a document or on a small test table.
class IMapSceneSource {
public:
    virtual ~IMapSceneSource() = default;
    virtual int FirstLine() const = 0;
    virtual int LastLine() const = 0;
    virtual bool LineDeleted(int line) const = 0;
    virtual int LineFirstPosition(int line) const = 0;
    virtual int LineLastPosition(int line) const = 0;
    virtual TPosition PositionAt(int index) const = 0;
    virtual int LastReadingIndex() const = 0;
    virtual int ReadingFlag(int index) const = 0;  // the reading's flag number, -1 none
    virtual double ReadingTime(int index) const = 0;
    // Positions first .. first + count - 1 into out. A pass walks every position once, so a
    // source over the document's arrays reads them a block at a time.
    virtual void ReadPositions(int first, int count, TPosition* out) const;
    // Positions first .. first + count - 1 where they are stored, when they can be read
    // there for the length of a pass; null sends the pass to ReadPositions.
    virtual const TPosition* PositionsInPlace(int first, int count) const;
    // Whether ReadPositions may be called from several threads at once (each into its own
    // buffer), so a pass can walk the lines in parts where they are not in place.
    virtual bool ReadsPositionsFromSeveralThreads() const { return false; }
    // The indexes of the readings with a flag, in index order. A pass asks once and then
    // looks at these few instead of every reading.
    virtual std::vector<int> FlaggedReadingIndexes() const;
    // Names the positions' present contents, so what a pass keeps of them can be told
    // stale; empty when the source cannot say (nothing is kept then).
    virtual PositionsStamp StampOfPositions() const { return {}; }
};

// Walks positions in index order up to `last`, where they are stored or else a block at a
// time. The reference At gives stays valid until the next call.
class PositionWalk {
public:
    PositionWalk(const IMapSceneSource& source, int last) : src_(source), last_(last) {}
    // Over positions known to lie in place from `lowest` at `inPlace`: the source is not
    // asked, so walks on several threads at once read nothing but those.
    PositionWalk(const IMapSceneSource& source, int last, const TPosition* inPlace, int lowest)
        : src_(source), last_(last), inPlace_(inPlace), inPlaceLowest_(lowest) {}
    const TPosition& At(int k) {
        if (k < begin_ || k >= end_) Load(k);
        return base_[k - begin_];
    }
    // Positions k, k + 1, ... as far as they are in hand at once (at least one), valid
    // until the next call; how many in `count`.
    const TPosition* Run(int k, int& count) {
        if (k < begin_ || k >= end_) Load(k);
        count = end_ - k;
        return base_ + (k - begin_);
    }

private:
    void Load(int k);

    // Read a short block after a jump (a walk that steps over runs reads a few positions
    // after each), growing while the walk reads on.
    static constexpr int kBlock = 1024;
    static constexpr int kFirstBlock = 32;
    const IMapSceneSource& src_;
    int last_;
    int begin_ = 0, end_ = 0;
    int blockSize_ = kFirstBlock;
    const TPosition* base_ = nullptr;
    std::vector<TPosition> block_;
    const TPosition* inPlace_ = nullptr;
    int inPlaceLowest_ = 0;
};

// Reads the grid's lines and positions and the document's readings.
class GridSceneSource : public IMapSceneSource {
public:
    GridSceneSource(TGrid& grid, TReadingArray* readings) : grid_(grid), readings_(readings) {}
    int FirstLine() const override;
    int LastLine() const override;
    bool LineDeleted(int line) const override;
    int LineFirstPosition(int line) const override;
    int LineLastPosition(int line) const override;
    TPosition PositionAt(int index) const override;
    int LastReadingIndex() const override;
    int ReadingFlag(int index) const override;
    double ReadingTime(int index) const override;
    void ReadPositions(int first, int count, TPosition* out) const override;
    const TPosition* PositionsInPlace(int first, int count) const override;
    bool ReadsPositionsFromSeveralThreads() const override;
    std::vector<int> FlaggedReadingIndexes() const override;
    PositionsStamp StampOfPositions() const override;

private:
    TGrid& grid_;
    TReadingArray* readings_;
};

enum class MapSymbolKind : std::uint8_t { Interior, LineStart, LineEnd };

struct MapPrimitive {
    enum class Kind : std::uint8_t { Symbol, Line, Dot, Note, ProfileLine } kind = Kind::Line;
    MapSymbolKind symbol = MapSymbolKind::Interior;
    bool selected = false;
    bool coincident = false;
    int half = 0;      // symbols and notes: half side in pixels
    int colour = 0;    // notes: marker colour 0..8; profile lines: 0x00BBGGRR
    DevicePoint a, b;  // symbols and dots use a
    // As bytes: the thinning compares each new primitive with the last couple of dozen.
    bool operator==(const MapPrimitive& o) const { return std::memcmp(this, &o, sizeof o) == 0; }
};
static_assert(std::has_unique_object_representations_v<MapPrimitive>,
              "no padding, so equal fields are equal bytes");

struct QueuedFlag {
    int x = 0, y = 0, number = 0;
    bool operator==(const QueuedFlag&) const = default;
};

struct MapSceneOptions {
    bool spreadReadings = false;   // readings lie evenly along each segment
    bool foreignDocument = false;  // positions without readings place flags by time
    bool hasFlags = false;         // the document has user flags at all
    bool printing = false;         // selected interior positions print unselected
    bool unselectedLook = false;   // paint the selection away
    int largeHalf = 12, smallHalf = 6, chevron = 7;
    // Device area the picture lands on; everything is clipped or culled to it (with some
    // room), so far-off points after a deep zoom never reach the drawing calls.
    DrawRect guard{-1000, -1000, 32767, 32767};
};

// Called after each drawn segment, for the profile overlay: (prev, cur, first-of-line,
// extra last call) -> non-zero when it drew.
using SegmentHook = std::function<int(const TPosition&, const TPosition&, int, int)>;

struct MapScene {
    HugePageVector<MapPrimitive> items;
    std::vector<QueuedFlag> flags;  // each flag number once, where it was first met

    // Drop an identical primitive among the last few when its copy is added: the later copy
    // paints the same pixels over it, so the picture is the same. A fitted map of a big
    // survey repeats each pixel's symbol, chevron and track step dozens of times. Off, the
    // scene lists every drawing call of the track pass.
    bool thinRepeats = true;
    void Add(const MapPrimitive& m);
    // Back to a new scene's state, keeping the memory of the items for the next pass.
    void Clear();
    // How many primitives were offered to Add, kept or not: tells a pass whether anything
    // came in between two of its own groups.
    std::size_t offered = 0;

    // How many primitives the thinning reaches back over.
    static constexpr std::size_t kRecent = 24;

    // Appends a scene that was built from empty (a part of the track pass walked on another
    // thread) and leaves the list that offering its primitives here would have left: each of
    // its first primitives that found no copy within it looks for one among the last of
    // this scene, as far back as the thinning would then have reached. Flags already queued
    // here keep their place. Counts the part's offers among this scene's. Throws
    // std::bad_alloc with nothing changed when there is no room.
    void Join(MapScene&& part);

private:
    // The first kRecent primitives appended without finding a copy, each while the scene
    // held as many as its index: for Join.
    MapPrimitive freshWhileShort_[kRecent];
    std::size_t freshCount_ = 0;
    // How many of the last kRecent items fall in each of 256 buckets of their bytes: most
    // new primitives have no copy among them, and a bucket at nought says so without
    // comparing them all. Good while the items number recentOf; made again otherwise.
    std::uint8_t recentInBucket_[256] = {};
    std::size_t recentOf_ = 0;
    void CountRecent();
};

class MapSceneBuilder {
public:
    MapSceneBuilder(const IMapSceneSource& source, const MapTransform& transform,
                    const MapSceneOptions& options, MapScene& out)
        : src_(source), t_(transform), opt_(options), out_(out) {}
    void SetSegmentHook(SegmentHook hook) { hook_ = std::move(hook); }
    // Where the pass finds (and, when stale, makes) the points of a big survey kept from the
    // last pass; without, it reads every position.
    void KeepTrackPointsIn(KeptTrackPoints* kept) { kept_ = kept; }
    // Into how many parts the walk over a big survey's lines is split, each walked on a
    // worker of its own and joined in line order (1: on this thread). Unset, as many as
    // there are workers from a few tens of thousands of positions on. The pass of a segment
    // hook, of a foreign document and of paper is always walked on this thread.
    void SplitWalkInto(int parts) { parts_ = parts; }
    // How many parts the last BuildTracks walked (1 when on this thread).
    int PartsWalked() const { return partsWalked_; }
    void BuildTracks();
    // A field-note marker above and right of the note's point (world units, unrounded).
    void AddFieldNote(double x, double y, int colourIndex);
    // Adds (x, y, n) unless flag n is already queued.
    void QueueFlag(int x, int y, int number);

private:
    // Everything a segment's own primitives depend on. A fitted map of a big survey puts
    // dozens of consecutive positions on one pixel; their segments look alike, and drawing
    // the same group again right after itself leaves the same picture (and, thinned, the
    // same list), so such a group is not built at all.
    struct SegmentLook {
        DevicePoint pa, pb;
        int readings = 0;
        bool noReadings = false, interior = false, selected = false, coincident = false;
        bool oldestFirst = false;  // the line's positions run oldest first
        bool operator==(const SegmentLook&) const = default;
    };

    DevicePoint DeviceOf(const TPosition& p) const {
        const TIntPoint w = p.GetPoint();
        return t_.ToDevice(w.x, w.y);
    }
    // Position `index`'s segment continues the one before it on the same pixel with the same
    // look and no flagged reading: once such a segment repeats the last one drawn, so does
    // every one of the run.
    bool ContinuesOnItsPixel(const TPosition& prev, const TPosition& cur, DevicePoint prevDevice,
                             DevicePoint curDevice, const TPosition& first,
                             const TPosition& last) const {
        return prevDevice == curDevice && LooksAsBefore(prev, cur, first, last);
    }
    // The same, wherever the two positions fall: what of it does not depend on the zoom.
    bool LooksAsBefore(const TPosition& prev, const TPosition& cur, const TPosition& first,
                       const TPosition& last) const;
    // The pixels of positions lowest .. lowest + count - 1 (held at `positions`), on several
    // processors, and which of them continue the one before on its pixel (bit k - lowest of
    // `continues`; only for lines that do not share positions, else none).
    using LineSpan = KeptTrackPoints::Line;
    // A pass's buffers over every position: filled in shares without being cleared first.
    template <class T>
    using PassBuffer = HugePageVector<T>;
    void ConvertPositions(const TPosition* positions, int lowest, int count,
                          const std::vector<LineSpan>& lines, PassBuffer<DevicePoint>& devices,
                          PassBuffer<std::uint64_t>& continues) const;
    // The `continues` bits of ConvertPositions for positions that are not in place, read a
    // block at a time by each processor (the source reads from several threads).
    void ContinuesByBlocks(int lowest, int count, const std::vector<LineSpan>& lines,
                           PassBuffer<std::uint64_t>& continues) const;
    // The same bits of `continues` from the kept points, made first when stale (false: the
    // source cannot name its positions, nothing kept).
    bool ContinuesFromKeptPoints(const TPosition* positions, int lowest, int count,
                                 const std::vector<LineSpan>& lines,
                                 PassBuffer<std::uint64_t>& continues) const;
    // Makes the kept points and, in the same pass over the positions, the bits of `continues`.
    void KeepTrackPoints(const TPosition* positions, int lowest, int count,
                         const std::vector<LineSpan>& lines,
                         PassBuffer<std::uint64_t>& continues) const;
    SegmentLook LookOf(const TPosition& cur, DevicePoint pa, DevicePoint pb, bool selectedLook,
                       const TPosition& first, const TPosition& last) const;
    // Whether offering the segment would leave the scene as it is: it adds no flag, its
    // look is the last segment's and that group still ends the list, and no hook watches.
    bool RepeatsLastSegment(const TPosition& prev, const TPosition& cur, DevicePoint pa,
                            DevicePoint pb, bool selectedLook, const TPosition& first,
                            const TPosition& last);
    void Symbol(MapSymbolKind kind, const TPosition& p, bool selected, int half);
    void Symbol(MapSymbolKind kind, DevicePoint d, bool coincident, bool selected, int half);
    void Line(DevicePoint a, DevicePoint b);
    void Dot(DevicePoint p);
    void SpreadReadings(DevicePoint pa, DevicePoint pb, int n);
    void QueueSegmentFlags(const TPosition& a, const TPosition& b, DevicePoint pa, DevicePoint pb);
    void FlagsByTime(const TPosition& a, const TPosition& b, DevicePoint pb, DevicePoint pa);
    void ScanFlaggedReadings();
    // One past the last of the segment's readings that can carry its flags.
    int SegmentReadingEnd(const TPosition& b) const {
        return std::min(b.GetReadingIndex() + ((b.GetSourceFlags() & 0x20) ? 1 : 0), readingEnd_);
    }
    // The last segment's group still ends the list and is short enough for the thinning to
    // reach all of it: offering it again would change nothing.
    bool LastGroupStillEndsTheList() const;
    // The first of flagged_ at or after reading i0 (its size when none).
    std::size_t FirstFlaggedFrom(int i0);
    void Chevron(DevicePoint pa, DevicePoint pb, int readings);
    void Segment(const TPosition& prev, const TPosition& cur, DevicePoint pa, DevicePoint pb,
                 bool selectedLook, const TPosition& first, const TPosition& last, bool lastIndex,
                 int& lineStart);
    void SegmentPrimitives(const SegmentLook& look);
    // A line as the walk takes it: its first and last position indexes and those positions,
    // and whether its positions run oldest first (a file read in that order): its start and
    // end symbols and its chevrons then follow the times, not the record order.
    struct WalkedLine {
        int fi = 0, li = 0;
        TPosition f, last;
        bool oldestFirst = false;
    };
    // Offers the segments of one line. `inPlace` (positions from `lowest`), when set, is
    // where the positions are read instead of asking the source.
    void WalkLine(const WalkedLine& line, const TPosition* inPlace, int lowest,
                  const PassBuffer<DevicePoint>& converted,
                  const PassBuffer<std::uint64_t>& continues);
    // The walk over the lines in parts on the workers, joined into the scene; false, with
    // nothing added, when it is not to be split or there is no room for the parts.
    bool WalkInParts(const std::vector<WalkedLine>& lines, const TPosition* all, int lowest,
                     int count, const PassBuffer<std::uint64_t>& continues);

    const IMapSceneSource& src_;
    const MapTransform& t_;
    const MapSceneOptions& opt_;
    MapScene& out_;
    SegmentHook hook_;
    KeptTrackPoints* kept_ = nullptr;
    std::vector<int> flagged_;  // indexes of the flagged readings, in index order
    // Their flags, read ahead for a part walked on a worker (empty: asked of the source).
    std::vector<int> flagNumbers_;
    int parts_ = 0;
    int partsWalked_ = 1;
    int readingEnd_ = 0;         // one past the last reading
    std::size_t flaggedAt_ = 0;  // where the last segment's search in flagged_ ended
    int flaggedBefore_ = INT_MIN, flaggedFrom_ = INT_MIN;  // flagged_ either side of there
    SegmentLook lastLook_;
    bool lineOldestFirst_ = false;      // of the line being walked
    std::size_t offeredAfterLast_ = 0;  // out_.offered after the last segment's group
    std::size_t lastGroupSize_ = 0;     // primitives that group offered
    bool haveLastLook_ = false;
};

// Marker colours run 0..8; anything outside draws the nearest one.
int NoteMarkerColour(int colourIndex);

// Same line, mark, X and Y.
inline bool SamePlace(const TPosition& a, const TPosition& b) {
    return a.GetLine() == b.GetLine() && a.GetMark() == b.GetMark() && a.GetX() == b.GetX() &&
           a.GetY() == b.GetY();
}

// Offsets of a direction chevron's two arms for a segment from A to B (dx, dy = A - B).
void ChevronOffsets(int dx, int dy, int o, DevicePoint& arm1, DevicePoint& arm2);

// Clips the segment to the rectangle; false when nothing of it is inside.
bool ClipSegment(const DrawRect& r, double& x1, double& y1, double& x2, double& y2);

}  // namespace tarvex
