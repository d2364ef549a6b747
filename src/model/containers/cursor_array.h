// A record array walked with its own cursor, as the pause and note arrays are:
//   n := live count; Rewind(); n times: item := NewCurrentItem(); use it; Advance().
#pragma once

#include <memory>

#include "model/containers/tarray.h"

namespace tarvex {

template <class T>
class TCursorArray : public TArray<T> {
public:
    // Cursor at the first element, or -1 when there is none.
    void Rewind() { m_nIterCursor = this->GetLastIndex() >= 0 ? 0 : -1; }
    // Steps on. Past the last element the cursor becomes -1 and the result is last + 1;
    // an exhausted cursor stays as it is and is returned.
    int Advance() {
        if (m_nIterCursor < 0) return m_nIterCursor;
        const int next = m_nIterCursor + 1;
        m_nIterCursor = next > this->GetLastIndex() ? -1 : next;
        return next;
    }
    // A copy of the element at the cursor; null once the walk is over.
    std::unique_ptr<T> NewCurrentItem() const {
        if (m_nIterCursor < 0) return nullptr;
        return std::make_unique<T>(this->GetAt(m_nIterCursor));
    }
    int GetIterationCursor() const { return m_nIterCursor; }

private:
    int m_nIterCursor = -1;
};

}  // namespace tarvex
