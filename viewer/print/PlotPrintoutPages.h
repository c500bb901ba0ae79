/*
 * Adapts a printout object to the PrintoutPages interface that both the print command and the
 * preview use.
 */
#pragma once
// The pages of a recording window's printout object.
#include "interfaces/VorVisual.h"
#include "platform/com/ComPtr.h"
#include "viewer/print/PrintoutPages.h"

class PlotPrintoutPages : public PrintoutPages {
  public:
    // Takes the printout by value and moves it in. A null printout makes every call fail with
    // E_POINTER.
    explicit PlotPrintoutPages(ComPtr<IPlotPrintout> printout) : printout_(std::move(printout)) {}

    HRESULT Reset() override;
    HRESULT Count(vora::gdi::DeviceContext& dc, LONG* total) override;
    HRESULT IsEventLogPage(LONG page, bool* eventLog) override;
    HRESULT Print(vora::gdi::DeviceContext& dc, LONG page) override;

  private:
    ComPtr<IPlotPrintout> printout_;
};
