#pragma once
// The view settings the user chooses (paper speed, heart-rate scale, patient data on the
// information page) and the printer resolution of the chart geometry; their registry
// values; and the chart layout of a visual made from them.
#include "interfaces/VorVisual.h"
#include "platform/com/ClassInfo.h"
#include "platform/com/ComObject.h"
#include "visual/chart/ChartLayout.h"
#include "visual/chart/PropertyAccess.h"

namespace vora::visual {

class ViewConfiguration
    : public ComObject<ViewConfiguration, IViewConfiguration, ProvideClassInfo2<void>> {
  public:
    ViewConfiguration() = default;

    // How the layout creates its objects (through the registry unless a test says otherwise).
    void SetObjectCreator(ObjectCreator create) { create_ = std::move(create); }

    HRESULT Init(IVisual* visual) override;
    HRESULT get_HDPI(LONG* pVal) override { return GetProperty(hdpi_, pVal); }
    HRESULT put_HDPI(LONG v) override { return PutProperty(hdpi_, v); }
    HRESULT get_VDPI(LONG* pVal) override { return GetProperty(vdpi_, pVal); }
    HRESULT put_VDPI(LONG v) override { return PutProperty(vdpi_, v); }
    HRESULT get_HRScaleType(EHRScale* pVal) override { return GetProperty(hrScale_, pVal); }
    HRESULT put_HRScaleType(EHRScale v) override { return PutProperty(hrScale_, v); }
    HRESULT get_TimeScale(LONG* pVal) override { return GetProperty(paperSpeed_.value, pVal); }
    HRESULT put_TimeScale(LONG v) override { return PutProperty(paperSpeed_.value, v); }
    HRESULT LoadFromRegistry(const Bstr& regKey, VARIANT_BOOL bUser) override;
    HRESULT SaveToRegistry(const Bstr& regKey, VARIANT_BOOL bUser) override;
    HRESULT get_DisplayPatientInfo(VARIANT_BOOL* pVal) override {
        return GetFlag(displayPatientInfo_, pVal);
    }
    HRESULT put_DisplayPatientInfo(VARIANT_BOOL v) override {
        return PutFlag(displayPatientInfo_, v);
    }

  private:
    LONG hdpi_ = 600;
    LONG vdpi_ = 600;
    EHRScale hrScale_ = hrs50to210;
    CmPerMinute paperSpeed_;  // TimeScale
    bool displayPatientInfo_ = false;
    ObjectCreator create_ = CreateRegisteredObject;
};

}  // namespace vora::visual
