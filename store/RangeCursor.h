#pragma once
// The cursor of a range over a run of a track's events. Positions are indexes into the
// track's array, never pointers, and every read checks them against the array's current
// length, so a range stays safe when the track grows under it.
//
// States: on an event (first <= cursor < end), at EOF (cursor == end), or on the first
// event with the BOF mark set. An empty run is at BOF and at EOF at once.
#include <cstddef>

#include "platform/base/HResult.h"
#include "store/EventArray.h"

namespace vora::store {

class RangeCursor {
  public:
    RangeCursor() = default;
    explicit RangeCursor(EventRun run) : run_(run), cursor_(run.first) {}

    const EventRun& Run() const { return run_; }

    // S_OK also on an empty run (the cursor is then at EOF).
    HRESULT MoveFirst() {
        cursor_ = run_.first;
        bof_ = false;
        return S_OK;
    }
    HRESULT MoveLast() {
        if (run_.Empty())
            return E_FAIL;
        cursor_ = run_.end - 1;
        bof_ = false;
        return S_OK;
    }
    HRESULT MoveNext() {
        if (cursor_ >= run_.end)
            return E_FAIL;
        ++cursor_;
        bof_ = false;
        return S_OK;
    }
    // On the first event the BOF mark is set and the cursor stays.
    HRESULT MovePrevious() {
        if (cursor_ <= run_.first)
            bof_ = true;
        else
            --cursor_;
        return S_OK;
    }
    // The cursor's index in an array of `length` entries; E_FAIL when it is not on an event.
    HRESULT Current(size_t length, size_t* index) const {
        if (cursor_ < run_.first || cursor_ >= run_.end || cursor_ >= length)
            return E_FAIL;
        *index = cursor_;
        return S_OK;
    }
    bool IsEmpty() const { return run_.Empty(); }
    bool IsAtBOF() const { return run_.Empty() || bof_; }
    bool IsAtEOF() const { return run_.Empty() || cursor_ >= run_.end; }
    LONG Count() const { return static_cast<LONG>(run_.Count()); }
    // Puts the cursor on the first event, then n events on when n is within the run.
    HRESULT MoveTo(LONG n) {
        cursor_ = run_.first;
        if (n < 0 || n >= Count())
            return E_INVALIDARG;
        cursor_ = run_.first + static_cast<size_t>(n);
        if (n != 0)
            bof_ = false;
        return S_OK;
    }

  private:
    EventRun run_;
    size_t cursor_ = 0;
    bool bof_ = false;
};

}  // namespace vora::store
