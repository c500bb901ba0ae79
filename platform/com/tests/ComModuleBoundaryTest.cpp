// Events and error information between a test program and an object of a loaded module.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/com/ComCreate.h"
#include "platform/com/ConnectionPoint.h"
#include "platform/com/ErrorInfo.h"
#include "platform/com/ModuleClassTable.h"
#include "platform/com/ModuleLoader.h"
#include "testing/TempRegistry.h"
#include "testing/modules/TestWidget.h"
#include "tools/vorareg/ModuleRegistrar.h"

namespace {

// Records each Ping value. Its flags make it unadvise itself, or throw, from inside the call.
class Sink : public ComObject<Sink, _ITestWidgetEvents> {
  public:
    std::vector<LONG> pings;
    // Set by the test before firing; the sink does not hold a reference to the connection point.
    IConnectionPoint* point = nullptr;
    DWORD cookie = 0;
    bool unadviseWhenCalled = false;
    bool throwWhenCalled = false;

    HRESULT Ping(LONG value) override {
        pings.push_back(value);
        if (unadviseWhenCalled)
            point->Unadvise(cookie);
        if (throwWhenCalled)
            throw std::runtime_error("sink failed");
        return S_OK;
    }
};

// Implements only IDispatch, not the event interface, so Advise refuses it.
class OtherSink : public ComObject<OtherSink, IDispatch> {};

class ModuleBoundaryTest : public vora::testing::TempRegistryTest {
  protected:
    // Registers the module in-process through RunModuleRegistration rather than the vorareg
    // program. It then creates a widget and finds its event connection point, which every test
    // here uses.
    void SetUp() override {
        std::string message;
        ASSERT_EQ(vora::tools::RunModuleRegistration(
                      std::string(VORA_TEST_MODULE_DIR) + "/VoraTestModule.so", false, &message),
                  S_OK)
            << message;
        ASSERT_EQ(CoCreateInstance(std::string_view("VoraTest.Widget"), &widget_), S_OK);
        auto container = widget_.As<IConnectionPointContainer>();
        ASSERT_TRUE(container);
        ASSERT_EQ(container->FindConnectionPoint(_ITestWidgetEvents::iid, &point_), S_OK);
    }

    ComPtr<ITestWidget> widget_;
    ComPtr<IConnectionPoint> point_;
};

TEST_F(ModuleBoundaryTest, EventsReachSinksThatMayUnadviseDuringTheCall) {
    ComPtr<Sink> leaving = Sink::CreateObject();
    ComPtr<Sink> staying = Sink::CreateObject();
    ASSERT_EQ(point_->Advise(leaving->Identity(), &leaving->cookie), S_OK);
    ASSERT_EQ(point_->Advise(staying->Identity(), &staying->cookie), S_OK);
    leaving->point = point_.Get();
    leaving->unadviseWhenCalled = true;

    EXPECT_EQ(widget_->Fire(1), S_OK);
    EXPECT_EQ(widget_->Fire(2), S_OK);
    // leaving unadvised itself during the first Fire, so it misses 2, while staying received both
    // events.
    EXPECT_EQ(leaving->pings, std::vector<LONG>{1});
    EXPECT_EQ(staying->pings, (std::vector<LONG>{1, 2}));

    ComPtr<OtherSink> wrong = OtherSink::CreateObject();
    DWORD cookie = 0;
    EXPECT_EQ(point_->Advise(wrong->Identity(), &cookie), CONNECT_E_CANNOTCONNECT);

    // An exception thrown by a sink travels back through the module's firing call.
    staying->throwWhenCalled = true;
    // The throwing sink still recorded 3 before its exception reached the caller of Fire.
    EXPECT_THROW(widget_->Fire(3), std::runtime_error);
    EXPECT_EQ(staying->pings, (std::vector<LONG>{1, 2, 3}));
    // The source holds its sinks, never the other way round: releasing it frees them.
    widget_ = nullptr;
    point_ = nullptr;
}

TEST_F(ModuleBoundaryTest, ErrorInformationSetInTheModuleSurvivesLaterSuccessfulCalls) {
    auto support = widget_.As<ISupportErrorInfo>();
    ASSERT_TRUE(support);
    // Error information is declared for ITestWidget only; another interface of the same object
    // answers S_FALSE.
    EXPECT_EQ(support->InterfaceSupportsErrorInfo(ITestWidget::iid), S_OK);
    EXPECT_EQ(support->InterfaceSupportsErrorInfo(IConnectionPointContainer::iid), S_FALSE);

    EXPECT_EQ(widget_->Fail(Bstr("The widget broke.")), DISP_E_EXCEPTION);
    LONG sum = 0;
    // A successful call and a further creation must not clear the error information set by Fail.
    EXPECT_EQ(widget_->Add(1, 2, &sum), S_OK);
    ComPtr<ITestWidget> another;
    EXPECT_EQ(CoCreateInstance(CLSID_TestWidget, &another), S_OK);

    ComPtr<IErrorInfo> info;
    ASSERT_EQ(GetErrorInfo(0, &info), S_OK);
    Bstr description, source;
    // iid starts zeroed, so the later comparison proves GetGUID wrote it.
    GUID iid{};
    EXPECT_EQ(info->GetDescription(&description), S_OK);
    EXPECT_EQ(info->GetSource(&source), S_OK);
    EXPECT_EQ(info->GetGUID(&iid), S_OK);
    EXPECT_EQ(description.Str(), "The widget broke.");
    EXPECT_EQ(source.Str(), "VoraTest.Widget");
    EXPECT_EQ(iid, ITestWidget::iid);
    // Reading took it.
    EXPECT_EQ(GetErrorInfo(0, &info), S_FALSE);
    EXPECT_FALSE(info);
}

}  // namespace
