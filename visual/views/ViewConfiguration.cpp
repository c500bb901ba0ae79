#include "visual/views/ViewConfiguration.h"

#include "platform/registry/RegKey.h"
#include "visual/views/CompositeLayout.h"

namespace vora::visual {

namespace {

constexpr const char* kPaperSpeed = "Time Scale";
constexpr const char* kHRScaleType = "HR Scale Type";
constexpr const char* kDisplayPatientInfo = "Display patient info";

RegHive HiveOf(VARIANT_BOOL user) {
    return user == VARIANT_TRUE ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE;
}

// A REG_DWORD value as a signed number; nothing for a missing value or another type.
std::optional<LONG> ReadNumber(const RegKey& key, const char* name) {
    DWORD v = 0;
    if (key.QueryDWord(name, &v) != ERROR_SUCCESS)
        return std::nullopt;
    return static_cast<LONG>(v);
}

}  // namespace

HRESULT ViewConfiguration::Init(IVisual* visual) {
    const LayoutSettings settings{hrScale_, paperSpeed_, hdpi_};
    ComPtr<IMultiView> view;
    if (visual && SUCCEEDED(visual->QueryInterface(IMultiView::iid, view.AsVoidOut())) && view)
        return LayOutComposite(view.Get(), settings, displayPatientInfo_, create_);
    return LayOutVisual(visual, settings, create_);
}

HRESULT ViewConfiguration::LoadFromRegistry(const Bstr& regKey, VARIANT_BOOL bUser) {
    if (regKey.IsNull())
        return E_INVALIDARG;
    RegKey key;
    const DWORD rc = RegKey::Open(HiveOf(bUser), regKey.Str(), &key);
    if (rc == ERROR_FILE_NOT_FOUND)
        return S_FALSE;
    if (rc != ERROR_SUCCESS)
        return E_FAIL;
    // A stored paper speed of 0 or below says "no settings here": nothing changes, and the
    // caller goes on to the machine's defaults.
    const LONG cmPerMinute = ReadNumber(key, kPaperSpeed).value_or(paperSpeed_.value);
    if (cmPerMinute <= 0)
        return S_FALSE;
    paperSpeed_ = CmPerMinute{cmPerMinute};
    if (const auto hr = ReadNumber(key, kHRScaleType);
        hr && (*hr == hrs30to240 || *hr == hrs50to210))
        hrScale_ = static_cast<EHRScale>(*hr);
    displayPatientInfo_ = ReadNumber(key, kDisplayPatientInfo).value_or(0) == 1;
    return S_OK;
}

HRESULT ViewConfiguration::SaveToRegistry(const Bstr& regKey, VARIANT_BOOL bUser) {
    if (regKey.IsNull())
        return E_INVALIDARG;
    RegKey key;
    if (RegKey::Create(HiveOf(bUser), regKey.Str(), &key) != ERROR_SUCCESS)
        return E_FAIL;
    key.SetDWord(kPaperSpeed, static_cast<DWORD>(paperSpeed_.value));
    key.SetDWord(kHRScaleType, static_cast<DWORD>(hrScale_));
    key.SetDWord(kDisplayPatientInfo, displayPatientInfo_ ? 1 : 0);
    return S_OK;
}

}  // namespace vora::visual
