// VoraTestNoEntry: a loadable module without DllGetClassObject.
#include "platform/com/HResult.h"

extern "C" __attribute__((visibility("default"))) HRESULT DllRegisterServer() {
    return S_OK;
}
