#pragma once
// The clock of a chart: hour and minute labels on whole ten minutes of the local clock
// (wider apart when the chart is compressed), the date between every other pair when there
// is room, and the local date and time of a point as its hover text.
#include <memory>

#include "interfaces/VorVisual.h"
#include "platform/com/ClassInfo.h"
#include "platform/com/ComObject.h"
#include "platform/time/DateTimeText.h"

namespace vora::visual {

class TimeLine : public ComObject<TimeLine, ITimeLine, IPlottable, ProvideClassInfo2<void>> {
  public:
    TimeLine();

    // The locale the dates are written in (the user's unless a test sets another).
    void SetLocale(std::shared_ptr<const vora::datetime::DateTimeLocale> locale);

    // ITimeLine
    HRESULT put_Track(ITrack* newVal) override;
    HRESULT get_Track(ITrack** pVal) override { return track_.CopyTo(pVal); }

    // IPlottable
    HRESULT Plot(const SizeInfo& si, const DrawInfo& di) override;
    HRESULT GetExtent(LONG scale, LONG* left, LONG* right) override;
    HRESULT Query(const SizeInfo& si, const DrawInfo& di, LONG x, LONG y, Variant* retVal) override;

  private:
    // The track's start on the local clock (ms since 1601) and as a UTC DATE.
    bool Start(int64_t* clockMs, DATE* utc) const;

    ComPtr<ITrack> track_;
    std::shared_ptr<const vora::datetime::DateTimeLocale> locale_;
};

}  // namespace vora::visual
