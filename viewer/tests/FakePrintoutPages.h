#pragma once
// A printout of three pages for the printing tests: an event-log page then two chart
// pages, page k showing "P<k>" large in its top-left corner, a frame round the printable
// area and a diagonal, so a page's text, orientation and geometry can be read back from a
// PDF or a picture. One page can be made to fail.
#include <vector>

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Region.h"
#include "viewer/print/PrintoutPages.h"

class FakePrintoutPages : public PrintoutPages {
  public:
    HRESULT Reset() override {
        ++resets;
        return S_OK;
    }
    HRESULT Count(vora::gdi::DeviceContext& dc, LONG* total) override {
        countDpi.push_back(dc.DpiX());
        *total = pages;
        return countResult;
    }
    HRESULT IsEventLogPage(LONG page, bool* eventLog) override {
        *eventLog = page < eventLogPages;
        return S_OK;
    }
    HRESULT Print(vora::gdi::DeviceContext& dc, LONG page) override {
        if (page < 0 || page >= pages) {
            return E_INVALIDARG;
        }
        printed.push_back(page);
        const SIZE s = dc.DeviceSize();
        dc.MoveTo(0, 0);
        dc.LineTo(s.cx - 1, s.cy - 1);
        dc.FrameRgn(vora::gdi::Region(RECT{0, 0, s.cx, s.cy}),
                    vora::gdi::StockBrush(vora::gdi::StockBrushId::Black), 3, 3);
        vora::gdi::SelectedFont font(
            dc, vora::gdi::CreateFont(vora::gdi::FontDesc{.height = -s.cy / 12, .face = "Arial"}));
        const std::string text = "P" + std::to_string(page);
        dc.TextOut(s.cx / 10, s.cy / 10, text);
        return page == failingPage ? E_FAIL : S_OK;
    }

    LONG pages = 3;
    LONG eventLogPages = 1;
    LONG failingPage = -1;
    HRESULT countResult = S_OK;
    int resets = 0;
    std::vector<LONG> countDpi;
    std::vector<LONG> printed;
};
