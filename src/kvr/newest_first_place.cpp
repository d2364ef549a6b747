#include "kvr/newest_first_place.h"

#include <algorithm>
#include <cstring>

namespace tarvex {

NewestFirstPlace NewestFirstPlace::ForLoad(TReadingArray& readingArray,
                                           TPositionArray& positionArray, TSensorArray* pool,
                                           int64_t fileRecords, int64_t counted,
                                           bool positionsInFileOrder,
                                           const CompactPositionForm* positionForm) {
    // A database's values are held as they came, a record's 16 float32 and their flag bits in
    // 66 bytes (the whole line number once per line), and its positions with their float32
    // coordinates: the containers take those forms while they are empty, before they are sized.
    if (pool) pool->UseCompactForm(kKvrReadChannels, kKvrLineChannel);
    // Read in file order, every reading's values follow the last one's in the pool (the pool
    // keeps its indices whether or not it holds the line number once per line).
    if (pool && pool->IsCompact())
        readingArray.UseCompactForm(CompactReadingForm::Over(
            pool, kKvrReadChannels, pool->GetLastIndex() + 1, kKvrReadChannels));
    if (positionForm) positionArray.UseCompactForm(*positionForm);
    if (fileRecords <= 0 || fileRecords >= INT32_MAX / kKvrReadChannels) return {};
    const int records = static_cast<int>(fileRecords);
    // One slot to spare in each container: a container grows once its last slot is taken,
    // so its last one is never filled in place. Every reading puts all its values into the
    // pool: sized up front, it is not copied over again and again as a big database loads.
    readingArray.SetCapacity(records + 1);
    positionArray.SetCapacity(records + 1);
    if (pool) pool->SetCapacity(records * kKvrReadChannels + 1);
    return Open(readingArray, positionArray, pool, records,
                static_cast<int>(std::min<int64_t>(INT32_MAX, counted)), positionsInFileOrder);
}

NewestFirstPlace NewestFirstPlace::Open(TReadingArray& readingArray, TPositionArray& positionArray,
                                        TSensorArray* pool, int records, int counted,
                                        bool positionsInFileOrder) {
    NewestFirstPlace place;
    if (!pool || !pool->IsCompact() || records <= 0 || readingArray.GetLastIndex() >= 0 ||
        positionArray.GetLastIndex() >= 0 || readingArray.SpareInPlace() < records ||
        positionArray.SpareInPlace() < records || pool->SpareInPlace() / kKvrReadChannels < records)
        return place;
    if (readingArray.IsCompact())
        place.readings.compact = readingArray.CompactSpareSlots();
    else
        place.readings.full = readingArray.SpareSlots();
    place.firstValue = pool->GetLastIndex() + 1;
    if (positionArray.IsCompact())
        place.compactPositions = positionArray.CompactSpareSlots();
    else
        place.positions = positionArray.SpareSlots();
    if (!place.readings || (!place.positions && !place.compactPositions)) return NewestFirstPlace{};
    place.positionsInFileOrder = positionsInFileOrder;
    place.room = records;
    place.end = std::clamp(counted, 0, records);
    place.next = place.end - 1;
    return place;
}

void NewestFirstPlace::MakeRoomFor(int n) {
    if (next + 1 >= n) return;
    const int shift = room - end;
    readings.Move(next + 1 + shift, next + 1, end - next - 1);
    if (!positionsInFileOrder) MovePositions(next + 1 + shift, next + 1, end - next - 1);
    next += shift;
    end = room;
}

bool NewestFirstPlace::UsePositionsFullForm(TPositionArray& positionArray) {
    if (!compactPositions) return true;
    TPosition* whole =
        positionArray.UseFullFormForSpareSlots(positionsInFileOrder ? 0 : next + 1, filled);
    if (!whole) return false;
    positions = whole;
    compactPositions = nullptr;
    return true;
}

void NewestFirstPlace::Close(TReadingArray& readingArray, TPositionArray& positionArray) {
    const int first = next + 1;
    if (first > 0 && filled > 0) {
        readings.Move(0, first, filled);
        if (!positionsInFileOrder) {
            MovePositions(0, first, filled);
            if (positions)
                for (int i = 0; i < filled; ++i) positions[i].m_nReadingIndex = i;
        }
    }
    if (filled > 0) {
        if (readings.compact) {
            // Newest first: reading i holds the values of the record read filled - 1 - i th.
            CompactReadingForm form = readingArray.GetCompactForm();
            form.firstValue = firstValue + int64_t{filled - 1} * kKvrReadChannels;
            form.valueStep = -kKvrReadChannels;
            readingArray.UseCompactForm(form);
            readingArray.AppendCompactInPlace(filled);
        } else {
            readingArray.AppendInPlace(filled);
        }
        if (compactPositions)
            positionArray.AppendCompactInPlace(filled);
        else
            positionArray.AppendInPlace(filled);
    }
}

void KvrReadingSlots::Move(int to, int from, int count) const {
    if (compact)
        std::memmove(compact + to, compact + from,
                     static_cast<std::size_t>(count) * sizeof(TCompactReading));
    else
        std::memmove(full + to, full + from, static_cast<std::size_t>(count) * sizeof(TReading));
}

void NewestFirstPlace::MovePositions(int to, int from, int count) {
    if (compactPositions)
        std::memmove(compactPositions + to, compactPositions + from,
                     static_cast<std::size_t>(count) * sizeof(TCompactPosition));
    else
        std::memmove(positions + to, positions + from,
                     static_cast<std::size_t>(count) * sizeof(TPosition));
}

}  // namespace tarvex
