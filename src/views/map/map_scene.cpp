#include "views/map/map_scene.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <new>

#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "model/grid/grid.h"
#include "model/grid/line_array.h"
#include "platform/worker_pool.h"

namespace tarvex {

int GridSceneSource::FirstLine() const { return grid_.GetFirstLine(); }
int GridSceneSource::LastLine() const { return grid_.GetLastLine(); }
bool GridSceneSource::LineDeleted(int line) const { return grid_.GetLines()->IsDeleted(line) != 0; }
int GridSceneSource::LineFirstPosition(int line) const {
    return grid_.GetLines()->GetFirstIndex(line);
}
int GridSceneSource::LineLastPosition(int line) const {
    return grid_.GetLines()->GetLastIndex(line);
}
TPosition GridSceneSource::PositionAt(int index) const {
    return grid_.GetLines()->GetPositions()->GetAt(index);
}
int GridSceneSource::LastReadingIndex() const { return readings_ ? readings_->GetLastIndex() : -1; }
int GridSceneSource::ReadingFlag(int index) const {
    return readings_ ? readings_->GetAt(index).GetUserFlag() : -1;
}
double GridSceneSource::ReadingTime(int index) const {
    return readings_ ? readings_->GetAt(index).GetTime() : 0.0;
}
void GridSceneSource::ReadPositions(int first, int count, TPosition* out) const {
    grid_.GetLines()->GetPositions()->CopyRange(first, count, out);
}
const TPosition* GridSceneSource::PositionsInPlace(int first, int count) const {
    return grid_.GetLines()->GetPositions()->RangeInPlace(first, count);
}
bool GridSceneSource::ReadsPositionsFromSeveralThreads() const {
    return grid_.GetLines()->GetPositions()->ReadsFromSeveralThreads();
}
PositionsStamp GridSceneSource::StampOfPositions() const {
    const TPositionArray* positions = grid_.GetLines()->GetPositions();
    return {positions, positions->ChangeCount()};
}
std::vector<int> GridSceneSource::FlaggedReadingIndexes() const {
    return readings_ ? readings_->UserFlaggedIndexes() : std::vector<int>{};
}

void IMapSceneSource::ReadPositions(int first, int count, TPosition* out) const {
    for (int k = 0; k < count; ++k) out[k] = PositionAt(first + k);
}
const TPosition* IMapSceneSource::PositionsInPlace(int, int) const { return nullptr; }
std::vector<int> IMapSceneSource::FlaggedReadingIndexes() const {
    std::vector<int> flagged;
    for (int i = 0, last = LastReadingIndex(); i <= last; ++i)
        if (ReadingFlag(i) >= 0) flagged.push_back(i);
    return flagged;
}

void PositionWalk::Load(int k) {
    begin_ = k;
    if (inPlace_) {
        base_ = inPlace_ + (k - inPlaceLowest_);
        end_ = last_ + 1;
        return;
    }
    if ((base_ = src_.PositionsInPlace(k, last_ - k + 1))) {
        end_ = last_ + 1;
        return;
    }
    blockSize_ = k == end_ ? std::min(kBlock, 2 * blockSize_) : kFirstBlock;
    const int n = std::min(blockSize_, last_ - k + 1);
    block_.resize(static_cast<std::size_t>(std::max(n, 0)));
    src_.ReadPositions(k, n, block_.data());
    base_ = block_.data();
    end_ = k + n;
}

void ChevronOffsets(int dx, int dy, int o, DevicePoint& arm1, DevicePoint& arm2) {
    const long adx = std::labs(dx), ady = std::labs(dy);
    if (ady >= 2 * adx) {
        const int s = dy >= 0 ? -1 : 1;
        arm1 = {-3 * o / 5, s * 6 * o / 5};
        arm2 = {3 * o / 5, s * 6 * o / 5};
    } else if (dx < 0) {
        if (2 * ady < adx) {
            arm1 = {6 * o / 5, 3 * o / 5};
            arm2 = {6 * o / 5, -3 * o / 5};
        } else if (dy < 0) {
            arm1 = {8 * o / 5, 2 * o / 5};
            arm2 = {2 * o / 5, 8 * o / 5};
        } else {
            arm1 = {2 * o / 5, -8 * o / 5};
            arm2 = {8 * o / 5, -2 * o / 5};
        }
    } else {
        if (2 * ady < adx) {
            arm1 = {-6 * o / 5, 3 * o / 5};
            arm2 = {-6 * o / 5, -3 * o / 5};
        } else if (dy <= 0) {
            // Not the mirror image of its neighbours; kept as users know it.
            arm1 = {-8 * o / 5, o / 5};
            arm2 = {-3 * o / 5, 7 * o / 5};
        } else {
            arm1 = {-8 * o / 5, -2 * o / 5};
            arm2 = {-2 * o / 5, -8 * o / 5};
        }
    }
}

bool ClipSegment(const DrawRect& r, double& x1, double& y1, double& x2, double& y2) {
    // Liang-Barsky.
    const double dx = x2 - x1, dy = y2 - y1;
    double t0 = 0.0, t1 = 1.0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x1 - r.left, r.right - x1, y1 - r.top, r.bottom - y1};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0) {
            if (t > t1) return false;
            t0 = std::max(t0, t);
        } else {
            if (t < t0) return false;
            t1 = std::min(t1, t);
        }
    }
    const double ox = x1, oy = y1;
    x1 = ox + t0 * dx;
    y1 = oy + t0 * dy;
    x2 = ox + t1 * dx;
    y2 = oy + t1 * dy;
    return true;
}

namespace {

// The bucket of a primitive's bytes (it has no padding, so equal primitives share one).
std::uint8_t BucketOf(const MapPrimitive& m) {
    static_assert(sizeof(MapPrimitive) == 28);
    std::uint64_t w[3];
    std::uint32_t last;
    std::memcpy(w, &m, sizeof w);
    std::memcpy(&last, reinterpret_cast<const char*>(&m) + sizeof w, sizeof last);
    std::uint64_t h = (w[0] ^ (w[1] * 0x9E3779B97F4A7C15ull) ^ (w[2] * 0xC2B2AE3D27D4EB4Full) ^
                       (std::uint64_t{last} * 0x165667B19E3779F9ull));
    h ^= h >> 29;
    h *= 0xBF58476D1CE4E5B9ull;
    return static_cast<std::uint8_t>(h >> 56);
}

}  // namespace

void MapScene::CountRecent() {
    std::fill(std::begin(recentInBucket_), std::end(recentInBucket_), std::uint8_t{0});
    const std::size_t n = items.size();
    for (std::size_t i = n > kRecent ? n - kRecent : 0; i < n; ++i)
        ++recentInBucket_[BucketOf(items[i])];
    recentOf_ = n;
}

void MapScene::Clear() {
    HugePageVector<MapPrimitive> room = std::move(items);
    room.clear();
    *this = MapScene();
    items = std::move(room);
}

void MapScene::Add(const MapPrimitive& m) {
    ++offered;
    // One surveyed position adds a step, a symbol, a chevron's two arms and a few curve
    // strokes; this reaches back over several positions.
    const std::size_t n = items.size();
    if (!thinRepeats) {
        items.push_back(m);
        return;
    }
    if (recentOf_ != n) CountRecent();
    const std::uint8_t bucket = BucketOf(m);
    if (recentInBucket_[bucket] != 0) {
        for (std::size_t i = n; i-- > (n > kRecent ? n - kRecent : 0);) {
            if (items[i] == m) {
                // The copy leaves the last kRecent and the primitive joins them: the counts
                // stay as they are.
                items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
                items.push_back(m);
                return;
            }
        }
    }
    if (n < kRecent) {
        freshWhileShort_[n] = m;
        freshCount_ = n + 1;
    }
    // The oldest of the last kRecent drops out of reach as the primitive joins them.
    if (n >= kRecent) --recentInBucket_[BucketOf(items[n - kRecent])];
    ++recentInBucket_[bucket];
    items.push_back(m);
    recentOf_ = n + 1;
}

void MapScene::Join(MapScene&& part) {
    items.reserve(items.size() + part.items.size());
    flags.reserve(flags.size() + part.flags.size());
    if (thinRepeats && part.thinRepeats) {
        // Offered here, the part's primitive number h that found no copy within the part
        // (which held h then) would have looked on among the last kRecent - h of these.
        for (std::size_t h = 0; h < part.freshCount_; ++h) {
            const MapPrimitive& m = part.freshWhileShort_[h];
            const std::size_t n = items.size(), reach = kRecent - h;
            for (std::size_t i = n; i-- > (n > reach ? n - reach : 0);)
                if (items[i] == m) {
                    items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
                    break;
                }
        }
    }
    items.append(part.items.data(), part.items.size());
    for (const QueuedFlag& f : part.flags)
        if (std::none_of(flags.begin(), flags.end(),
                         [&f](const QueuedFlag& q) { return q.number == f.number; }))
            flags.push_back(f);
    offered += part.offered;
    recentOf_ = SIZE_MAX;  // the bucket counts are made again at the next Add
}

void MapSceneBuilder::Symbol(MapSymbolKind kind, const TPosition& p, bool selected, int half) {
    Symbol(kind, DeviceOf(p), p.IsCoincident(), selected, half);
}

void MapSceneBuilder::Symbol(MapSymbolKind kind, DevicePoint d, bool coincident, bool selected,
                             int half) {
    const DrawRect& g = opt_.guard;
    // Far off-screen positions saturate at the int limits: widen before adding the size.
    const std::int64_t x = d.x, y = d.y;
    if (x + half < g.left || x - half > g.right || y + half < g.top || y - half > g.bottom) return;
    MapPrimitive m;
    m.kind = MapPrimitive::Kind::Symbol;
    m.symbol = kind;
    m.selected = selected;
    m.coincident = coincident;
    m.half = half;
    m.a = d;
    out_.Add(m);
}

namespace {

bool Inside(const DrawRect& r, DevicePoint p) {
    return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom;
}

}  // namespace

void MapSceneBuilder::Line(DevicePoint a, DevicePoint b) {
    MapPrimitive m;
    m.kind = MapPrimitive::Kind::Line;
    if (Inside(opt_.guard, a) && Inside(opt_.guard, b)) {
        // Clipping would give back the very ends.
        m.a = a;
        m.b = b;
    } else {
        double x1 = a.x, y1 = a.y, x2 = b.x, y2 = b.y;
        if (!ClipSegment(opt_.guard, x1, y1, x2, y2)) return;
        m.a = {static_cast<std::int32_t>(std::lround(x1)),
               static_cast<std::int32_t>(std::lround(y1))};
        m.b = {static_cast<std::int32_t>(std::lround(x2)),
               static_cast<std::int32_t>(std::lround(y2))};
    }
    out_.Add(m);
}

void MapSceneBuilder::Dot(DevicePoint p) {
    const DrawRect& g = opt_.guard;
    if (p.x < g.left || p.x > g.right || p.y < g.top || p.y > g.bottom) return;
    MapPrimitive m;
    m.kind = MapPrimitive::Kind::Dot;
    m.a = p;
    out_.Add(m);
}

int NoteMarkerColour(int colourIndex) {
    // A negative index would pick no marker at all; show it in the first colour.
    return colourIndex < 0 ? 0 : (colourIndex > 8 ? 8 : colourIndex);
}

void MapSceneBuilder::AddFieldNote(double x, double y, int colourIndex) {
    const int h = opt_.smallHalf;
    const DevicePoint d{t_.ToDeviceX(x), t_.ToDeviceY(y)};
    const DrawRect& g = opt_.guard;
    const std::int64_t dx = d.x, dy = d.y;  // saturated far off-screen; see Symbol()
    if (dx + 2 * h < g.left || dx > g.right || dy < g.top || dy - 2 * h > g.bottom) return;
    MapPrimitive m;
    m.kind = MapPrimitive::Kind::Note;
    m.half = h;
    m.colour = NoteMarkerColour(colourIndex);
    m.a = d;
    out_.Add(m);
}

void MapSceneBuilder::QueueFlag(int x, int y, int number) {
    for (const auto& f : out_.flags)
        if (f.number == number) return;
    out_.flags.push_back({x, y, number});
}

void MapSceneBuilder::ScanFlaggedReadings() {
    // One look at the readings per pass: a segment then looks at the few flagged ones
    // instead of every reading of the survey.
    flagged_ = src_.FlaggedReadingIndexes();
    readingEnd_ = src_.LastReadingIndex() + 1;
}

void MapSceneBuilder::FlagsByTime(const TPosition& a, const TPosition& b, DevicePoint pb,
                                  DevicePoint pa) {
    const double ta = a.GetTime(), tb = b.GetTime();
    const bool interpolate = ta - tb != 0 && (opt_.spreadReadings || opt_.foreignDocument);
    for (const int i : flagged_) {
        // Only readings the user flagged get a flag, numbered by their flag as elsewhere.
        const int f = src_.ReadingFlag(i);
        const double t = src_.ReadingTime(i);
        if (t < tb || t > ta) continue;
        int x = pb.x, y = pb.y;
        if (interpolate) {
            // In doubles: the ends may sit at opposite int limits.
            const double ax = pa.x, ay = pa.y, bx = pb.x, by = pb.y;
            x = static_cast<int>(std::trunc(bx + (t - tb) * (ax - bx) / (ta - tb)));
            y = static_cast<int>(std::trunc(by + (t - tb) * (ay - by) / (ta - tb)));
        }
        QueueFlag(x, y, f);
    }
}

void MapSceneBuilder::SpreadReadings(DevicePoint pa, DevicePoint pb, int n) {
    if (!opt_.spreadReadings) return;
    const std::int64_t dx = static_cast<std::int64_t>(pb.x) - pa.x;
    const std::int64_t dy = static_cast<std::int64_t>(pb.y) - pa.y;
    const std::int64_t h = std::llabs(dx + 1) / 3, v = std::llabs(dy + 1) / 3;
    const std::int64_t nn = n;
    // Readings closer than about three pixels merge into a line.
    if (n > 32767 || (h * h + v * v < nn * nn && n > 1)) {
        Line(pa, pb);
    } else {
        for (int k = 1; k <= n; ++k)
            Dot({static_cast<std::int32_t>(pa.x + k * dx / (n + 1)),
                 static_cast<std::int32_t>(pa.y + k * dy / (n + 1))});
    }
}

std::size_t MapSceneBuilder::FirstFlaggedFrom(int i0) {
    // Neighbouring segments ask about neighbouring readings: the answer is usually where
    // the last search ended.
    std::size_t at = flaggedAt_;
    if (at > flagged_.size() || (at > 0 && flagged_[at - 1] >= i0) ||
        (at < flagged_.size() && flagged_[at] < i0))
        at = static_cast<std::size_t>(std::lower_bound(flagged_.begin(), flagged_.end(), i0) -
                                      flagged_.begin());
    flaggedAt_ = at;
    flaggedBefore_ = at > 0 ? flagged_[at - 1] : INT_MIN;
    flaggedFrom_ = at < flagged_.size() ? flagged_[at] : INT_MAX;
    return at;
}

void MapSceneBuilder::QueueSegmentFlags(const TPosition& a, const TPosition& b, DevicePoint pa,
                                        DevicePoint pb) {
    const int n = b.GetReadingCount();
    if (opt_.foreignDocument && (b.GetReadingIndex() < 0 || n <= 0)) {
        if (opt_.hasFlags) FlagsByTime(a, b, pb, pa);
        return;
    }
    const int i0 = a.GetReadingIndex();
    if (i0 < 0) return;
    std::size_t at = FirstFlaggedFrom(i0);
    const int end = SegmentReadingEnd(b);
    // Most segments hold no flagged reading: they are done here.
    if (at == flagged_.size() || flagged_[at] >= end) return;
    const std::int64_t dx = static_cast<std::int64_t>(pb.x) - pa.x;
    const std::int64_t dy = static_cast<std::int64_t>(pb.y) - pa.y;
    for (; at < flagged_.size() && flagged_[at] < end; ++at) {
        const int i = flagged_[at];
        const int f = flagNumbers_.empty() ? src_.ReadingFlag(i) : flagNumbers_[at];
        std::int64_t x = pa.x, y = pa.y;
        if (opt_.spreadReadings) {
            x = pa.x + dx * (i - i0 + 1) / (n + 1);
            y = pa.y + dy * (i - i0 + 1) / (n + 1);
        }
        QueueFlag(static_cast<int>(x), static_cast<int>(y), f);
    }
}

void MapSceneBuilder::Chevron(DevicePoint pa, DevicePoint pb, int readings) {
    if (readings < 1 || opt_.chevron == 0) return;
    // Far-off points saturate; the arms only need the direction.
    const std::int64_t dx64 = static_cast<std::int64_t>(pa.x) - pb.x;
    const std::int64_t dy64 = static_cast<std::int64_t>(pa.y) - pb.y;
    const std::int64_t big = std::max(std::llabs(dx64), std::llabs(dy64));
    const std::int64_t div = big > 1000000 ? big / 1000000 : 1;
    DevicePoint o1, o2;
    ChevronOffsets(static_cast<int>(dx64 / div), static_cast<int>(dy64 / div), opt_.chevron, o1,
                   o2);
    DevicePoint base = pb;
    if (opt_.spreadReadings)
        base = {static_cast<std::int32_t>(pa.x + (static_cast<std::int64_t>(pb.x) - pa.x) / 2),
                static_cast<std::int32_t>(pa.y + (static_cast<std::int64_t>(pb.y) - pa.y) / 2)};
    // A far-off base sits at the int limit: its arms end there too, and clipping drops them.
    const auto arm = [](std::int32_t v, std::int32_t o) {
        return static_cast<std::int32_t>(
            std::clamp<std::int64_t>(std::int64_t{v} + o, INT32_MIN, INT32_MAX));
    };
    Line(base, {arm(base.x, o1.x), arm(base.y, o1.y)});
    Line(base, {arm(base.x, o2.x), arm(base.y, o2.y)});
}

void MapSceneBuilder::SegmentPrimitives(const SegmentLook& look) {
    if (!look.noReadings) SpreadReadings(look.pa, look.pb, look.readings);
    if (look.interior)
        Symbol(MapSymbolKind::Interior, look.pb, look.coincident, look.selected, opt_.smallHalf);
    // The chevron points from the older position to the newer one.
    if (look.oldestFirst)
        Chevron(look.pb, look.pa, look.readings);
    else
        Chevron(look.pa, look.pb, look.readings);
}

MapSceneBuilder::SegmentLook MapSceneBuilder::LookOf(const TPosition& cur, DevicePoint pa,
                                                     DevicePoint pb, bool selectedLook,
                                                     const TPosition& first,
                                                     const TPosition& last) const {
    SegmentLook look;
    look.pa = pa;
    look.pb = pb;
    look.readings = cur.GetReadingCount();
    look.noReadings = opt_.foreignDocument && (cur.GetReadingIndex() < 0 || look.readings <= 0);
    look.interior = !SamePlace(cur, first) && !SamePlace(cur, last);
    look.selected = selectedLook;
    look.coincident = cur.IsCoincident();
    look.oldestFirst = lineOldestFirst_;
    return look;
}

bool MapSceneBuilder::LastGroupStillEndsTheList() const {
    constexpr std::size_t kShortGroup = 12;
    return out_.thinRepeats && haveLastLook_ && out_.offered == offeredAfterLast_ &&
           lastGroupSize_ <= kShortGroup;
}

// A fitted map of a big survey puts dozens of positions on each pixel; most of their
// segments only repeat the one before. Answered here without building the segment's look,
// and cautiously: a segment this does not recognise goes the whole way, where the same
// test is made again.
inline bool MapSceneBuilder::RepeatsLastSegment(const TPosition& prev, const TPosition& cur,
                                                DevicePoint pa, DevicePoint pb, bool selectedLook,
                                                const TPosition& first, const TPosition& last) {
    if (!(pa == lastLook_.pa && pb == lastLook_.pb) || lineOldestFirst_ != lastLook_.oldestFirst ||
        hook_ || opt_.foreignDocument || !LastGroupStillEndsTheList())
        return false;
    if (cur.GetReadingCount() != lastLook_.readings || selectedLook != lastLook_.selected ||
        cur.IsCoincident() != lastLook_.coincident ||
        (!SamePlace(cur, first) && !SamePlace(cur, last)) != lastLook_.interior)
        return false;
    // No flagged reading among the segment's: the first at or after i0 lies past its end.
    const int i0 = prev.GetReadingIndex();
    if (i0 < 0) return true;
    if (!(i0 > flaggedBefore_ && i0 <= flaggedFrom_)) FirstFlaggedFrom(i0);
    return flaggedFrom_ >= SegmentReadingEnd(cur);
}

void MapSceneBuilder::Segment(const TPosition& prev, const TPosition& cur, DevicePoint pa,
                              DevicePoint pb, bool selectedLook, const TPosition& first,
                              const TPosition& last, bool lastIndex, int& lineStart) {
    QueueSegmentFlags(prev, cur, pa, pb);
    const SegmentLook look = LookOf(cur, pa, pb, selectedLook, first, last);
    const bool repeat = look == lastLook_ && LastGroupStillEndsTheList();
    if (!repeat) {
        const std::size_t before = out_.offered;
        SegmentPrimitives(look);
        lastGroupSize_ = out_.offered - before;
        lastLook_ = look;
        haveLastLook_ = true;
    }
    offeredAfterLast_ = out_.offered;
    if (hook_) {
        lineStart = hook_(prev, cur, lineStart, 0) == 0;
        if (lastIndex && !opt_.spreadReadings) lineStart = hook_(prev, cur, lineStart, 1) == 0;
    }
}

bool MapSceneBuilder::LooksAsBefore(const TPosition& prev, const TPosition& cur,
                                    const TPosition& first, const TPosition& last) const {
    if (prev.IsDeleted() || cur.IsDeleted() || SamePlace(cur, prev) ||
        cur.GetReadingCount() != prev.GetReadingCount() || cur.IsSelected() != prev.IsSelected() ||
        cur.IsCoincident() != prev.IsCoincident())
        return false;
    const auto interior = [&](const TPosition& p) {
        return !SamePlace(p, first) && !SamePlace(p, last);
    };
    if (interior(cur) != interior(prev)) return false;
    const int i0 = prev.GetReadingIndex();
    if (i0 < 0 || flagged_.empty()) return true;
    const auto at = std::lower_bound(flagged_.begin(), flagged_.end(), i0);
    return at == flagged_.end() || *at >= SegmentReadingEnd(cur);
}

namespace {

// Runs work(from, to) over 0 .. count - 1 in shares, one to each of the program's workers. The
// shares start on multiples of 64, so no two write to the same word of a bit vector.
template <class Work>
void InShares(int count, const Work& work) {
    // A small survey is done sooner than the work is handed out.
    constexpr int kShareAtLeast = 1 << 14;
    const int workers = std::min(WorkerCount(), 1 + count / kShareAtLeast);
    const int share = ((count + workers - 1) / workers + 63) / 64 * 64;
    const int shares = share > 0 ? (count + share - 1) / share : 0;
    if (shares <= 1) {
        work(0, count);
        return;
    }
    RunOnWorkers(shares, [&](int s) {
        const int from = s * share;
        work(from, std::min(count, from + share));
    });
}

// Calls each(begin, end, line) for the part of every line inside from .. to - 1 (indexes
// counted from `lowest`) that has a position before it on its line. The lines lie in index
// order without sharing positions.
template <class Each>
void LinePartsIn(const std::vector<KeptTrackPoints::Line>& lines, int lowest, int from, int to,
                 const Each& each) {
    auto line = std::upper_bound(lines.begin(), lines.end(), lowest + from,
                                 [](int k, const KeptTrackPoints::Line& l) { return k < l.first; });
    if (line != lines.begin()) --line;
    for (; line != lines.end() && line->first - lowest < to; ++line) {
        const int begin = std::max(from, line->first - lowest + 1);
        const int end = std::min(to, line->last - lowest + 1);
        if (begin < end) each(begin, end, *line);
    }
}

std::size_t WordsFor(int bits) { return (static_cast<std::size_t>(bits) + 63) / 64; }

// Shares start on multiples of 64: each clears the words of its own bits.
void ClearShareOfBits(HugePageVector<std::uint64_t>& bits, int from, int to) {
    std::fill(bits.begin() + from / 64, bits.begin() + WordsFor(to), std::uint64_t{0});
}

template <class Bits>
void SetBit(Bits& bits, int k) {
    bits[static_cast<std::size_t>(k) / 64] |= std::uint64_t{1} << (k % 64);
}

template <class Bits>
bool BitAt(const Bits& bits, int k) {
    return (bits[static_cast<std::size_t>(k) / 64] >> (k % 64)) & 1;
}

}  // namespace

void MapSceneBuilder::ConvertPositions(const TPosition* positions, int lowest, int count,
                                       const std::vector<LineSpan>& lines,
                                       PassBuffer<DevicePoint>& devices,
                                       PassBuffer<std::uint64_t>& continues) const {
    // Each position's pixels depend on nothing else: a share of them to each processor.
    if (lines.empty())
        devices.resize_for_overwrite(static_cast<std::size_t>(count));
    else
        continues.resize_for_overwrite(WordsFor(count));
    InShares(count, [&](int from, int to) {
        if (lines.empty()) {
            for (int k = from; k < to; ++k)
                devices[static_cast<std::size_t>(k)] = DeviceOf(positions[k]);
            return;
        }
        ClearShareOfBits(continues, from, to);
        LinePartsIn(lines, lowest, from, to, [&](int begin, int end, const LineSpan& line) {
            const TPosition& first = positions[line.first - lowest];
            const TPosition& last = positions[line.last - lowest];
            DevicePoint before = DeviceOf(positions[begin - 1]);
            for (int k = begin; k < end; ++k) {
                const DevicePoint here = DeviceOf(positions[k]);
                if (ContinuesOnItsPixel(positions[k - 1], positions[k], before, here, first, last))
                    SetBit(continues, k);
                before = here;
            }
        });
    });
}

namespace {

// Positions of a source that reads from several threads, a block at a time on the worker's
// stack (a block and the position before it).
constexpr int kReadBlock = 512;

// Calls visit(k, previous, position k, the line's first, its last) for the positions of each
// line part of from .. to - 1 (indexes from lowest), as LinePartsIn gives them.
template <class Lines, class Visit>
void EachStepByBlocks(const IMapSceneSource& src, const Lines& lines, int lowest, int from, int to,
                      const Visit& visit) {
    TPosition block[kReadBlock + 1];
    LinePartsIn(lines, lowest, from, to, [&](int begin, int end, const auto& line) {
        TPosition first, last;
        src.ReadPositions(line.first, 1, &first);
        src.ReadPositions(line.last, 1, &last);
        for (int b = begin; b < end; b += kReadBlock) {
            const int e = std::min(end, b + kReadBlock);
            src.ReadPositions(lowest + b - 1, e - b + 1, block);
            for (int k = b; k < e; ++k) visit(k, block[k - b], block[k - b + 1], first, last);
        }
    });
}

}  // namespace

void MapSceneBuilder::ContinuesByBlocks(int lowest, int count, const std::vector<LineSpan>& lines,
                                        PassBuffer<std::uint64_t>& continues) const {
    continues.resize_for_overwrite(WordsFor(count));
    InShares(count, [&](int from, int to) {
        ClearShareOfBits(continues, from, to);
        EachStepByBlocks(
            src_, lines, lowest, from, to,
            [&](int k, const TPosition& prev, const TPosition& cur, const TPosition& first,
                const TPosition& last) {
                if (ContinuesOnItsPixel(prev, cur, DeviceOf(prev), DeviceOf(cur), first, last))
                    SetBit(continues, k);
            });
    });
}

void MapSceneBuilder::KeepTrackPoints(const TPosition* positions, int lowest, int count,
                                      const std::vector<LineSpan>& lines,
                                      PassBuffer<std::uint64_t>& continues) const {
    KeptTrackPoints& kept = *kept_;
    kept.valid = false;
    kept.lowest = lowest;
    // Left unfilled here and filled in the shares: the first touch of fresh memory costs a
    // page fault, and the workers take those side by side.
    kept.points.resize_for_overwrite(static_cast<std::size_t>(count));
    kept.sameLook.resize_for_overwrite(WordsFor(count));
    continues.resize_for_overwrite(WordsFor(count));
    InShares(count, [&](int from, int to) {
        ClearShareOfBits(kept.sameLook, from, to);
        ClearShareOfBits(continues, from, to);
        if (!positions) {
            // Not in place: read a block at a time (the source reads from several threads).
            TPosition block[kReadBlock];
            for (int b = from; b < to; b += kReadBlock) {
                const int n = std::min(kReadBlock, to - b);
                src_.ReadPositions(lowest + b, n, block);
                for (int j = 0; j < n; ++j)
                    kept.points[static_cast<std::size_t>(b + j)] = block[j].GetPoint();
            }
            EachStepByBlocks(src_, lines, lowest, from, to,
                             [&](int k, const TPosition& prev, const TPosition& cur,
                                 const TPosition& first, const TPosition& last) {
                                 if (!LooksAsBefore(prev, cur, first, last)) return;
                                 SetBit(kept.sameLook, k);
                                 if (DeviceOf(prev) == DeviceOf(cur)) SetBit(continues, k);
                             });
            return;
        }
        for (int k = from; k < to; ++k)
            kept.points[static_cast<std::size_t>(k)] = positions[k].GetPoint();
        // The pixels while the positions are at hand, as the pass from the kept points
        // works them out.
        LinePartsIn(lines, lowest, from, to, [&](int begin, int end, const LineSpan& line) {
            const TPosition& first = positions[line.first - lowest];
            const TPosition& last = positions[line.last - lowest];
            DevicePoint before = DeviceOf(positions[begin - 1]);
            for (int k = begin; k < end; ++k) {
                const TIntPoint q = kept.points[static_cast<std::size_t>(k)];
                const DevicePoint here = t_.ToDevice(q.x, q.y);
                if (LooksAsBefore(positions[k - 1], positions[k], first, last)) {
                    SetBit(kept.sameLook, k);
                    if (here == before) SetBit(continues, k);
                }
                before = here;
            }
        });
    });
}

bool MapSceneBuilder::ContinuesFromKeptPoints(const TPosition* positions, int lowest, int count,
                                              const std::vector<LineSpan>& lines,
                                              PassBuffer<std::uint64_t>& continues) const {
    KeptTrackPoints::Source source{src_.StampOfPositions(), lines, flagged_, readingEnd_};
    if (source.positions.Empty()) return false;
    if (!kept_->Holds(source)) {
        KeepTrackPoints(positions, lowest, count, lines, continues);
        kept_->source = std::move(source);
        kept_->valid = true;
        return true;
    }
    // The points are the positions' own, so their pixels are the ones the positions give.
    const HugePageVector<TIntPoint>& points = kept_->points;
    const HugePageVector<std::uint64_t>& sameLook = kept_->sameLook;
    continues.resize_for_overwrite(WordsFor(count));
    InShares(count, [&](int from, int to) {
        ClearShareOfBits(continues, from, to);
        LinePartsIn(lines, lowest, from, to, [&](int begin, int end, const LineSpan&) {
            const TIntPoint p = points[static_cast<std::size_t>(begin - 1)];
            DevicePoint before = t_.ToDevice(p.x, p.y);
            for (int k = begin; k < end; ++k) {
                const TIntPoint q = points[static_cast<std::size_t>(k)];
                const DevicePoint here = t_.ToDevice(q.x, q.y);
                if (here == before && BitAt(sameLook, k)) SetBit(continues, k);
                before = here;
            }
        });
    });
    return true;
}

namespace {

// The first bit at or after `bit` that is clear (past the end when none is).
std::size_t FirstClearBit(const HugePageVector<std::uint64_t>& bits, std::size_t bit) {
    std::size_t word = bit / 64;
    if (word >= bits.size()) return bit;
    std::uint64_t open = ~bits[word] & (~std::uint64_t{0} << (bit % 64));
    while (open == 0) {
        if (++word == bits.size()) return word * 64;
        open = ~bits[word];
    }
    return word * 64 + static_cast<std::size_t>(std::countr_zero(open));
}

// The first bit at or after `bit` that is set (past the end when none is).
std::size_t FirstSetBit(const HugePageVector<std::uint64_t>& bits, std::size_t bit) {
    std::size_t word = bit / 64;
    if (word >= bits.size()) return bit;
    std::uint64_t set = bits[word] & (~std::uint64_t{0} << (bit % 64));
    while (set == 0) {
        if (++word == bits.size()) return word * 64;
        set = bits[word];
    }
    return word * 64 + static_cast<std::size_t>(std::countr_zero(set));
}

}  // namespace

void MapSceneBuilder::BuildTracks() {
    const int firstLine = src_.FirstLine(), lastLine = src_.LastLine();
    int lowest = INT_MAX, highest = -1;  // the positions of the lines drawn
    std::vector<LineSpan> spans;         // the same lines, while they follow each other
    bool spansInOrder = true;
    std::vector<WalkedLine> lines;  // the lines drawn, in order
    partsWalked_ = 1;
    for (int l = firstLine; l <= lastLine && l >= 0; ++l) {
        if (src_.LineDeleted(l)) continue;
        const int fi = src_.LineFirstPosition(l), li = src_.LineLastPosition(l);
        if (fi < 0 || li < 0) continue;
        if (li >= fi) {
            lowest = std::min(lowest, fi);
            highest = std::max(highest, li);
            if (spansInOrder && !spans.empty() && fi <= spans.back().last) spansInOrder = false;
            if (spansInOrder) spans.push_back({fi, li});
        }
        lines.push_back({fi, li, src_.PositionAt(fi), src_.PositionAt(li)});
        WalkedLine& walked = lines.back();
        walked.oldestFirst = walked.f.GetTime() < walked.last.GetTime();
        // The start symbol marks the newest end of the line as in a file read newest first.
        const TPosition& f = walked.oldestFirst ? walked.last : walked.f;
        const TPosition& last = walked.oldestFirst ? walked.f : walked.last;
        if (opt_.unselectedLook) {
            if (f.IsSelected()) Symbol(MapSymbolKind::LineStart, f, false, opt_.largeHalf);
            if (last.IsSelected()) Symbol(MapSymbolKind::LineEnd, last, false, opt_.largeHalf);
        } else {
            Symbol(MapSymbolKind::LineStart, f, f.IsSelected(), opt_.largeHalf);
            Symbol(MapSymbolKind::LineEnd, last, last.IsSelected(), opt_.largeHalf);
        }
    }
    ScanFlaggedReadings();
    // The pixels of every position up front, on several processors, when the survey is big
    // and held in memory.
    // Alongside, which positions only repeat the segment before them on its pixel: a fitted
    // map of a big survey puts hundreds on each, and the walk below steps over such a run
    // without reading it. (A hook watches every segment, and a foreign document's segments
    // differ by their times.)
    PassBuffer<DevicePoint> converted;
    PassBuffer<std::uint64_t> continues;
    // Either every position's pixels, for a walk that cannot step over anything, or only the
    // runs to step over: the walk works out the pixels of the few it visits. The runs come
    // from the points kept from the last pass where the caller keeps them, at any size, as
    // they cost a pass over 8 bytes a position instead of the records.
    const bool stepsOver = spansInOrder && !hook_ && !opt_.foreignDocument && out_.thinRepeats;
    if (!stepsOver) spans.clear();
    constexpr int kConvertAtOnceFrom = 1 << 16;
    const int count = highest - lowest + 1;
    const TPosition* all = nullptr;
    const bool upFront = highest >= lowest && (count >= kConvertAtOnceFrom || (kept_ && stepsOver));
    if (upFront) all = src_.PositionsInPlace(lowest, count);
    // Positions not in place that the processors can read side by side: the runs to step
    // over only, a block at a time.
    const bool byBlocks = upFront && !all && stepsOver && src_.ReadsPositionsFromSeveralThreads();
    if (all || byBlocks) {
        try {
            const bool fromKept =
                stepsOver && kept_ && ContinuesFromKeptPoints(all, lowest, count, spans, continues);
            if (!fromKept && count >= kConvertAtOnceFrom) {
                if (all)
                    ConvertPositions(all, lowest, count, spans, converted, continues);
                else
                    ContinuesByBlocks(lowest, count, spans, continues);
            }
        } catch (const std::bad_alloc&) {
            converted.clear();  // no room for the pixels of all: batch by batch below
            continues.clear();
            if (kept_) kept_->Forget();
        }
    }
    if (stepsOver && !opt_.printing && WalkInParts(lines, all, lowest, count, continues)) return;
    for (const WalkedLine& line : lines) WalkLine(line, nullptr, lowest, converted, continues);
}

void MapSceneBuilder::WalkLine(const WalkedLine& line, const TPosition* inPlace, int lowest,
                               const PassBuffer<DevicePoint>& converted,
                               const PassBuffer<std::uint64_t>& continues) {
    const int fi = line.fi, li = line.li;
    const TPosition& f = line.f;
    const TPosition& last = line.last;
    lineOldestFirst_ = line.oldestFirst;
    // The previous position is read where it lies while the batch it is in is in hand;
    // a copy is taken only when the next batch may replace it.
    TPosition prevKept = f;
    const TPosition* prev = &prevKept;
    DevicePoint prevDevice = DeviceOf(f);
    int lineStart = 1;
    PositionWalk walk = inPlace ? PositionWalk(src_, li, inPlace, lowest) : PositionWalk(src_, li);
    // The pixels of a batch of positions first, in a loop of their own: each is a chain
    // of divisions and roundings, and without the drawing decisions in between the
    // processor works on many of them at once.
    constexpr int kBatch = 256;
    DevicePoint batch[kBatch];
    for (int k0 = fi + 1; k0 <= li;) {
        int skipTo = 0;  // past a run of repeats: where the walk goes on
        if (prev != &prevKept) {
            prevKept = *prev;
            prev = &prevKept;
        }
        int n = 0;
        const TPosition* run = walk.Run(k0, n);
        n = std::min({n, kBatch, li - k0 + 1});
        // Up to the next position that may be stepped over.
        if (!continues.empty())
            n = std::min(
                n, static_cast<int>(FirstSetBit(continues, static_cast<std::size_t>(k0 - lowest))) +
                       lowest - k0 + 1);
        const DevicePoint* device = batch;
        if (!converted.empty())
            device = converted.data() + (k0 - lowest);
        else
            for (int j = 0; j < n; ++j) batch[j] = DeviceOf(run[j]);
        for (int j = 0; j < n; ++j) {
            const TPosition& cur = run[j];
            if (cur.IsDeleted()) continue;
            const DevicePoint curDevice = device[j];
            const bool same = SamePlace(cur, *prev);
            bool segment = false, selectedLook = false;
            if (opt_.unselectedLook) {
                segment = !same;
            } else if (!cur.IsSelected() || opt_.printing) {
                segment = !same || cur.GetReadingCount() < 1;
            } else {
                segment = !same;
                selectedLook = true;
            }
            bool repeat = false;
            if (segment) {
                repeat =
                    RepeatsLastSegment(*prev, cur, prevDevice, curDevice, selectedLook, f, last);
                if (!repeat)
                    Segment(*prev, cur, prevDevice, curDevice, selectedLook, f, last, k0 + j == li,
                            lineStart);
            }
            prev = &cur;
            prevDevice = curDevice;
            // A repeat that stays on its pixel: every position after it that continues it
            // repeats it again, and changes nothing.
            if (repeat && !continues.empty() && lastLook_.pa == lastLook_.pb) {
                const int k = k0 + j;
                const int end = std::min(static_cast<int>(FirstClearBit(
                                             continues, static_cast<std::size_t>(k + 1 - lowest))) +
                                             lowest,
                                         li + 1);
                if (end > k + 1) {
                    skipTo = end;
                    break;
                }
            }
        }
        if (skipTo > 0) {
            k0 = skipTo;
            prevKept = walk.At(skipTo - 1);
            prev = &prevKept;
            continue;
        }
        k0 += n;
    }
}

bool MapSceneBuilder::WalkInParts(const std::vector<WalkedLine>& lines, const TPosition* all,
                                  int lowest, int count,
                                  const PassBuffer<std::uint64_t>& continues) {
    // What walking a line costs: a step for each position, and where the readings are
    // spread along the segments, a dot for each reading too (a mapped survey has a few
    // positions a line and thousands of readings between them).
    const auto workOf = [this](const WalkedLine& l) -> long long {
        long long work = std::max(0, l.li - l.fi + 1);
        const int r0 = l.f.GetReadingIndex(), r1 = l.last.GetReadingIndex();
        if (opt_.spreadReadings && r0 >= 0 && r1 > r0) work += r1 - r0;
        return work;
    };
    long long total = 0;
    for (const WalkedLine& l : lines) total += workOf(l);
    // Handing the parts out costs more than walking a small survey.
    constexpr int kPartsFrom = 1 << 16;
    const int wanted = parts_ > 0 ? parts_ : (total >= kPartsFrom ? WorkerCount() : 1);
    if (wanted < 2 || lines.size() < 2 || count <= 0) return false;
    // The workers read the positions where they are stored, or a block at a time each where
    // the source allows that; else the walk is not shared.
    if (!all) all = src_.PositionsInPlace(lowest, count);
    if (!all && !src_.ReadsPositionsFromSeveralThreads()) return false;
    // Whole lines to each part, about as much work each.
    const long long share = std::max(1LL, (total + wanted - 1) / wanted);
    std::vector<std::size_t> starts{0};
    long long held = 0;
    for (std::size_t i = 0; i + 1 < lines.size() && static_cast<int>(starts.size()) < wanted; ++i) {
        held += workOf(lines[i]);
        if (held >= share) {
            starts.push_back(i + 1);
            held = 0;
        }
    }
    if (starts.size() < 2) return false;
    starts.push_back(lines.size());
    const int parts = static_cast<int>(starts.size()) - 1;
    try {
        // A worker asks the source nothing: the flags of the flagged readings are read here.
        std::vector<int> numbers(flagged_.size());
        for (std::size_t k = 0; k < flagged_.size(); ++k)
            numbers[k] = src_.ReadingFlag(flagged_[k]);
        std::vector<MapScene> scenes(static_cast<std::size_t>(parts));
        std::atomic<bool> refused{false};
        const PassBuffer<DevicePoint> noPixels;
        RunOnWorkers(parts, [&](int p) {
            try {
                // Built on the worker's own stack: side by side in one array, the scenes'
                // counts would share cache lines between the workers.
                MapScene scene;
                scene.thinRepeats = out_.thinRepeats;
                scene.items.GrowStepByStep();
                MapSceneBuilder part(src_, t_, opt_, scene);
                part.flagged_ = flagged_;
                part.flagNumbers_ = numbers;
                part.readingEnd_ = readingEnd_;
                for (std::size_t i = starts[static_cast<std::size_t>(p)];
                     i < starts[static_cast<std::size_t>(p) + 1]; ++i)
                    part.WalkLine(lines[i], all, lowest, noPixels, continues);
                scenes[static_cast<std::size_t>(p)] = std::move(scene);
            } catch (const std::bad_alloc&) {
                refused = true;
            }
        });
        if (refused) return false;
        // All the room first: a join that ran out of it half way would leave half a scene.
        std::size_t items = out_.items.size(), flags = out_.flags.size();
        for (const MapScene& scene : scenes) {
            items += scene.items.size();
            flags += scene.flags.size();
        }
        out_.items.reserve(items);
        out_.flags.reserve(flags);
        for (MapScene& scene : scenes) out_.Join(std::move(scene));
    } catch (const std::bad_alloc&) {
        return false;
    }
    partsWalked_ = parts;
    // Whatever the parts last drew, nothing of it is known here.
    haveLastLook_ = false;
    return true;
}

}  // namespace tarvex
