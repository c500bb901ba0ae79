// VoraTestNoEntry: a loadable module without DllGetClassObject.
#include "platform/base/HResult.h"

extern "C" __attribute__((visibility("default"))) HRESULT DllRegisterServer() {
    return S_OK;
}
