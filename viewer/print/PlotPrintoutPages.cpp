/*
 * Forwards each page request to the printout object and answers E_POINTER when the object or an
 * output pointer is null.
 */
#include "viewer/print/PlotPrintoutPages.h"

HRESULT PlotPrintoutPages::Reset() {
    return printout_ ? printout_->Reset() : E_POINTER;
}

HRESULT PlotPrintoutPages::Count(vora::gdi::DeviceContext& dc, LONG* total) {
    if (!printout_ || !total) {
        return E_POINTER;
    }
    // Count lays the printout out on the given device before counting, so the total fits that
    // device.
    const HRESULT hr = printout_->Init(&dc);
    return FAILED(hr) ? hr : printout_->TotalPages(total);
}

HRESULT PlotPrintoutPages::IsEventLogPage(LONG page, bool* eventLog) {
    if (!printout_ || !eventLog) {
        return E_POINTER;
    }
    LONG value = 0;
    const HRESULT hr = printout_->IsEventLogPage(page, &value);
    *eventLog = value != 0;
    return hr;
}

HRESULT PlotPrintoutPages::Print(vora::gdi::DeviceContext& dc, LONG page) {
    return printout_ ? printout_->Print(&dc, page) : E_POINTER;
}
