/*
 * Declares the four numeric track kinds by binding BYTE, SHORT, LONG and double to the event,
 * range and track templates, one class of each per type. The range of a type reads its track's
 * events through the NumericPolicy of that type and builds events of the matching class.
 */
#pragma once
// The four numeric tracks with their events and ranges: byte, short, long and double.
#include "store/TrackNumeric.h"

namespace vora::store {

// Declared ahead because each range class names its track as a template argument before that track
// is defined.
class TrackByte;
class TrackShort;
class TrackLong;
class TrackDouble;

class EventByte final : public EventNumeric<EventByte, BYTE, IEventByte> {};
class EventShort final : public EventNumeric<EventShort, SHORT, IEventShort> {};
class EventLong final : public EventNumeric<EventLong, LONG, IEventLong> {};
class EventDouble final : public EventNumeric<EventDouble, double, IEventDouble> {};

// Takes RangeT's constructor over a track, a run of its events and the time bounds.
class RangeByte final
    : public RangeT<RangeByte, TrackByte, NumericPolicy<BYTE>, IRangeByte, EventByte> {
  public:
    using RangeT::RangeT;
};
class RangeShort final
    : public RangeT<RangeShort, TrackShort, NumericPolicy<SHORT>, IRangeShort, EventShort> {
  public:
    using RangeT::RangeT;
};
// Only the long and double ranges add ProvideClassInfo, which gives no type information.
class RangeLong final : public RangeT<RangeLong, TrackLong, NumericPolicy<LONG>, IRangeLong,
                                      EventLong, ProvideClassInfo> {
  public:
    using RangeT::RangeT;
};
class RangeDouble final : public RangeT<RangeDouble, TrackDouble, NumericPolicy<double>,
                                        IRangeDouble, EventDouble, ProvideClassInfo> {
  public:
    using RangeT::RangeT;
};

// Binds the value type to its range class, track type and class id as compile-time constants.
class TrackByte final : public TrackNumeric<TrackByte, BYTE, ITrackByte> {
  public:
    using RangeClass = RangeByte;
    static constexpr ETrackType kType = ttByte;
    static constexpr const CLSID& kClsid = CLSID_TrackByte;
};
class TrackShort final : public TrackNumeric<TrackShort, SHORT, ITrackShort> {
  public:
    using RangeClass = RangeShort;
    static constexpr ETrackType kType = ttShort;
    static constexpr const CLSID& kClsid = CLSID_TrackShort;
};
class TrackLong final : public TrackNumeric<TrackLong, LONG, ITrackLong> {
  public:
    using RangeClass = RangeLong;
    static constexpr ETrackType kType = ttLong;
    static constexpr const CLSID& kClsid = CLSID_TrackLong;
};
class TrackDouble final : public TrackNumeric<TrackDouble, double, ITrackDouble> {
  public:
    using RangeClass = RangeDouble;
    static constexpr ETrackType kType = ttDouble;
    static constexpr const CLSID& kClsid = CLSID_TrackDouble;
};

}  // namespace vora::store
