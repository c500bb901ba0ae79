// VoraTestModule: one small class behind the real module machinery.
#include "platform/com/ComRegistration.h"
#include "platform/com/ConnectionPoint.h"
#include "platform/com/ErrorInfo.h"
#include "platform/com/ModuleClassTable.h"
#include "testing/modules/TestWidget.h"

namespace {

// Besides ITestWidget, the base list brings in the container that exposes events_ and
// error-information support tied to ITestWidget.
class TestWidget : public ComObject<TestWidget, ITestWidget, ConnectionPointContainer,
                                    SupportErrorInfo<ITestWidget>> {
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
    HRESULT Fail(const Bstr& description) override {
        // The error source is the same ProgID the class table registers. The call's result is
        // whatever ReportError returns for DISP_E_EXCEPTION.
        return ReportError("VoraTest.Widget", ITestWidget::iid, description.View(),
                           DISP_E_EXCEPTION);
    }
    HRESULT Fire(LONG value) override {
        // Ping(value) goes to each connected sink through events_. The result is what events_.Fire
        // makes of the sinks' results.
        return events_.Fire([&](_ITestWidgetEvents& sink) { return sink.Ping(value); });
    }

  private:
    // Built with this, so the connection point belongs to this widget.
    ConnectionPoint<_ITestWidgetEvents> events_{this};
};

// The module's further registration. Registering writes a "Parser" value holding the widget's
// ProgID under kTestFormatKey in HKLM. Unregistering removes only that value.
HRESULT RegisterFormat(bool doRegister) {
    if (doRegister)
        return vora::com::RegisterSharedValue(HKEY_LOCAL_MACHINE, kTestFormatKey, "Parser",
                                              "VoraTest.Widget");
    return vora::com::UnregisterSharedValue(HKEY_LOCAL_MACHINE, kTestFormatKey, "Parser");
}

// The widget is creatable under its ProgID and description. CLSID_TestInternal is only listed,
// with no class behind it.
constexpr vora::com::ModuleClass kClasses[] = {
    vora::com::CreatableClass<TestWidget>(CLSID_TestWidget, "VoraTest.Widget", "TestWidget Object"),
    vora::com::InternalClass(CLSID_TestInternal),
};

// The AppID is passed twice, followed by the class table and RegisterFormat as the
// further-registration hook. VORA_MODULE_EXPORTS builds the module's exports from this.
constexpr vora::com::ModuleInfo kModule{"VoraTest", APPID_TestModule, APPID_TestModule, kClasses,
                                        &RegisterFormat};

}  // namespace

VORA_MODULE_EXPORTS(kModule)
