#pragma once
// The "ECG Average" page: the three newest averaged ECG complexes at or before the charts'
// time offset, the newest at the bottom, each in a third of the page with its local clock
// time. Its widget is an ECGAveragePage; the page is drawn again when the offset moves
// across a complex of the "ECG Average" track, or when another recording is shown.
#include <memory>

#include <QPointer>

#include "interfaces/Storage.h"
#include "interfaces/VorVisual.h"
#include "platform/com/ComObject.h"
#include "platform/com/ErrorInfo.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/time/DateTimeText.h"
#include "visual/views/ECGAverageDrawing.h"

struct ISimpleDraw;

namespace vora::visual {

class ECGAverageView final
    : public ComObject<ECGAverageView, IECGAverageView, IVisual, IWindowedControl,
                       _IRecordingEvents, SupportErrorInfo<IECGAverageView>>,
      public ECGAverageDrawing {
  public:
    ECGAverageView();
    ~ECGAverageView() override;

    // IVisual
    HRESULT get_Recording(IRecording** pVal) override;
    HRESULT put_Recording(IRecording* newVal) override;
    HRESULT get_TimeOffset(LONG* pVal) override;
    HRESULT put_TimeOffset(LONG newVal) override;

    // IWindowedControl
    HRESULT CreateWidget(QWidget* parent, QWidget** widget) override;

    // _IRecordingEvents: nothing to do.
    HRESULT Updated(LONG, LONG) override { return S_OK; }
    HRESULT TracksAvailable() override { return S_OK; }

    // Draws the page into rc: the complexes, their times and edges, and the background of
    // the slots without one. E_FAIL when the track gives no range of objects.
    HRESULT Draw(vora::gdi::DeviceContext& dc, const RECT& rc) override;

    // The locale of the time labels (the user's unless a test sets another).
    void SetLocale(std::shared_ptr<const vora::datetime::DateTimeLocale> locale);
    // Times the page was asked to draw again (for tests).
    int Invalidations() const { return invalidations_; }

    void PageGone(const QWidget* page) override;

  private:
    void DrawComplex(vora::gdi::DeviceContext& dc, const RECT& slot, ISimpleDraw* complex, LONG t);
    void Invalidate();

    ComPtr<IRecording> recording_;
    ComPtr<ITrackUnknown> track_;
    LONG timeOffset_ = 0;
    LONG lastTime_ = -1;
    std::shared_ptr<const vora::datetime::DateTimeLocale> locale_;
    QPointer<QWidget> page_;
    int invalidations_ = 0;
};

}  // namespace vora::visual
