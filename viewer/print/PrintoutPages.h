#pragma once
// The pages of a recording's printout as printing and preview use them: counted for one
// device, each an event-log page (printed portrait) or a chart page (landscape), drawn one
// at a time. Every call answers an HRESULT; a page is drawn completely only with S_OK.
#include <QPageLayout>

#include "platform/base/HResult.h"
#include "platform/gdi/DeviceContext.h"

class PrintoutPages {
  public:
    virtual ~PrintoutPages() = default;
    // Lays the printout out again from the present settings.
    virtual HRESULT Reset() = 0;
    // Counts the pages as they fall on this device.
    virtual HRESULT Count(vora::gdi::DeviceContext& dc, LONG* total) = 0;
    virtual HRESULT IsEventLogPage(LONG page, bool* eventLog) = 0;
    virtual HRESULT Print(vora::gdi::DeviceContext& dc, LONG page) = 0;
};

// The paper's orientation for a page: portrait for the event log, landscape for the chart.
HRESULT PageOrientation(PrintoutPages& pages, LONG page, QPageLayout::Orientation* orientation);
