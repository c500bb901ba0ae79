// VoraTestModule: one small class behind the real module machinery.
#include "platform/com/ComRegistration.h"
#include "platform/com/ModuleClassTable.h"
#include "testing/modules/TestWidget.h"

namespace {

class TestWidget : public ComObject<TestWidget, ITestWidget> {
  public:
    HRESULT Add(LONG a, LONG b, LONG* sum) override {
        if (!sum)
            return E_POINTER;
        *sum = a + b;
        return S_OK;
    }
    HRESULT get_Name(Bstr* name) override {
        if (!name)
            return E_POINTER;
        *name = Bstr("TestWidget");
        return S_OK;
    }
};

HRESULT RegisterFormat(bool doRegister) {
    if (doRegister)
        return vora::com::RegisterSharedValue(HKEY_LOCAL_MACHINE, kTestFormatKey, "Parser",
                                              "VoraTest.Widget");
    return vora::com::UnregisterSharedValue(HKEY_LOCAL_MACHINE, kTestFormatKey, "Parser");
}

constexpr vora::com::ModuleClass kClasses[] = {
    vora::com::CreatableClass<TestWidget>(CLSID_TestWidget, "VoraTest.Widget", "TestWidget Object"),
    vora::com::InternalClass(CLSID_TestInternal),
};

constexpr vora::com::ModuleInfo kModule{"VoraTest", APPID_TestModule, APPID_TestModule, kClasses,
                                        &RegisterFormat};

}  // namespace

VORA_MODULE_EXPORTS(kModule)
