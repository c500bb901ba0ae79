/*
 * Loads from the user's key first and the machine's key second, and saves to the user's key only.
 */
#include "viewer/preferences/ViewSettings.h"

HRESULT LoadViewSettings(IViewConfiguration& settings,
                         const std::function<void(HRESULT)>& unreadable) {
    const Bstr key(kSettingsKey);
    const HRESULT user = settings.LoadFromRegistry(key, VARIANT_TRUE);
    // S_FALSE, a success that read nothing, falls through to the machine's defaults just as a
    // failure does.
    if (user != S_FALSE && SUCCEEDED(user)) {
        return S_OK;
    }
    if (FAILED(user) && unreadable) {
        unreadable(user);
    }
    const HRESULT machine = settings.LoadFromRegistry(key, VARIANT_FALSE);
    return FAILED(machine) ? machine : S_OK;
}

HRESULT SaveViewSettings(IViewConfiguration& settings) {
    return settings.SaveToRegistry(Bstr(kSettingsKey), VARIANT_TRUE);
}
