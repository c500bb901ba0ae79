// VoraTestBadFactory: its class object does not answer IClassFactory.
#include "platform/com/ComObject.h"

namespace {

// An interface of its own, so the object handed out by DllGetClassObject has an interface that is
// not IClassFactory.
struct INotAFactory : IUnknown {
    VORA_INTERFACE(INotAFactory, IUnknown, "{6E0A1F20-3C4B-4D5E-8F60-718293A4B5F0}")
};

class NotAFactory : public ComObject<NotAFactory, INotAFactory> {};

}  // namespace

extern "C" __attribute__((visibility("default"))) HRESULT DllGetClassObject(const GUID&,
                                                                            const GUID& riid,
                                                                            void** ppv) {
    // The requested class id is ignored, and a new NotAFactory is offered for whatever riid asks.
    // A request for IClassFactory therefore meets an object that does not implement it.
    return ReturnInterface(NotAFactory::CreateObject(), riid, ppv);
}
