#include "visual/views/ViewConfiguration.h"

#include "platform/base/SystemReason.h"
#include "platform/com/ErrorInfo.h"
#include "platform/registry/RegError.h"
#include "platform/registry/RegHive.h"
#include "platform/registry/RegKey.h"
#include "platform/registry/RegTransaction.h"
#include "platform/text/FileFailureText.h"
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

// Settings that cannot be read or written are named with the file that holds them and the
// system's reason, so that the user's box says why (a folder in the file's place, a full
// disk, a file-size limit).
HRESULT NotDone(const char* what, RegHive hive, DWORD code, HRESULT hr) {
    return ReportError("VorVisual.ViewConfiguration", IViewConfiguration::iid,
                       vora::text::FileFailureText(what, RegHiveFilePath(hive),
                                                   HResultFromWin32(code)),
                       hr);
}

HRESULT NotSaved(RegHive hive, DWORD code, HRESULT hr) {
    return NotDone("The view settings cannot be saved in", hive, code, hr);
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
    const RegHive hive = HiveOf(bUser);
    ForgetSystemError();
    RegKey key;
    const DWORD rc = RegKey::Open(hive, regKey.Str(), &key);
    if (rc == ERROR_FILE_NOT_FOUND)
        return S_FALSE;
    if (rc != ERROR_SUCCESS)
        return NotDone("The view settings cannot be read from", hive, rc, E_FAIL);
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
    const RegHive hive = HiveOf(bUser);
    ForgetSystemError();
    // The three values are one choice of the user's: they reach the file together or not at
    // all, never the new paper speed beside the old scale.
    RegTransaction transaction({hive});
    if (const DWORD rc = transaction.Status(); rc != ERROR_SUCCESS)
        return NotSaved(hive, rc, E_FAIL);
    RegKey key;
    if (const DWORD rc = RegKey::Create(hive, regKey.Str(), &key); rc != ERROR_SUCCESS)
        return NotSaved(hive, rc, E_FAIL);
    // A value that was not written is a setting lost: the caller hears of it instead of
    // success.
    const std::pair<const char*, DWORD> values[] = {
        {kPaperSpeed, static_cast<DWORD>(paperSpeed_.value)},
        {kHRScaleType, static_cast<DWORD>(hrScale_)},
        {kDisplayPatientInfo, displayPatientInfo_ ? 1u : 0u},
    };
    for (const auto& [name, value] : values) {
        if (const DWORD rc = key.SetDWord(name, value); rc != ERROR_SUCCESS)
            return NotSaved(hive, rc, HResultFromWin32(rc));
    }
    if (const DWORD rc = transaction.Commit(); rc != ERROR_SUCCESS)
        return NotSaved(hive, rc, HResultFromWin32(rc));
    return S_OK;
}

}  // namespace vora::visual
