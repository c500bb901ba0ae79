/*
 * Tests InputManager against FakeInput, which when started fires the announce and end-of-input
 * events through its own connection point and returns a preset result. Each test creates the
 * manager through CreateComInstance and gives it a bare storage object. It then adds inputs and
 * reads back each chain's state and last error. The registry for the parser and adapter lookup is
 * temporary, so only the keys a test writes exist.
 */
#include <gtest/gtest.h>

#include "interfaces/SupportedFormats.h"
#include "pipeline/input/InputManager.h"
#include "pipeline/input/SupportedFormat.h"
#include "platform/com/ClassFactory.h"
#include "platform/registry/RegKey.h"
#include "testing/TempRegistry.h"

namespace vora::input {
namespace {

// An input that announces a MIME type (when given one), reports the end and answers as told.
class FakeInput final : public ComObject<FakeInput, IInput, ConnectionPointContainer> {
  public:
    explicit FakeInput(std::string id) : id_(std::move(id)) {}
    HRESULT get_Id(Bstr* pVal) override {
        *pVal = Bstr(id_);
        return S_OK;
    }
    HRESULT put_parser(IParser* p) override {
        parser = p;
        return S_OK;
    }
    HRESULT get_parser(IParser** p) override { return parser.CopyTo(p); }
    // The MIME event fires only when a type was set, and its answer is kept in mimeResult; the end
    // event fires every time, whatever result Start then returns.
    HRESULT Start() override {
        Bstr id(id_);
        if (!mimeType.empty()) {
            Bstr type(mimeType);
            mimeResult =
                events.Fire([&](_IInputEvents& s) { return s.MimeTypeAvailable(id, type); });
        }
        events.Fire([&](_IInputEvents& s) { return s.EndOfInput(id); });
        return result;
    }

    std::string mimeType;
    HRESULT result = S_OK;
    HRESULT mimeResult = S_OK;
    ComPtr<IParser> parser;
    ConnectionPoint<_IInputEvents> events{this};

  private:
    std::string id_;
};

// An object that is not an input: it serves as storage, and AddInput refuses it as an input.
class Storage final : public ComObject<Storage, IDispatch> {};

class InputManagerTest : public vora::testing::TempRegistryTest {
  protected:
    void SetUp() override {
        ASSERT_EQ(vora::com::CreateComInstance<InputManager>(nullptr, IInputManager::iid,
                                                             manager_.AsVoidOut()),
                  S_OK);
        manager_->put_Storage(Storage::CreateObject()->Identity());
    }
    ComPtr<IInputChain> Add(const ComPtr<FakeInput>& input) {
        ComPtr<IInputChain> chain;
        EXPECT_EQ(manager_->AddInput(input->Identity(), &chain), S_OK);
        return chain;
    }
    static std::pair<EInputChainState, LONG> StateOf(const ComPtr<IInputChain>& chain) {
        EInputChainState state{};
        LONG last = 0;
        chain->get_State(&state);
        chain->get_LastError(&last);
        return {state, last};
    }

    ComPtr<IInputManager> manager_;
};

// Without storage, AddInput answers E_FAIL and creates no chain, so a later lookup by that Id
// finds nothing.
TEST_F(InputManagerTest, AddInputChecksItsArguments) {
    ComPtr<IInputChain> chain;
    EXPECT_EQ(manager_->AddInput(nullptr, &chain), E_INVALIDARG);
    EXPECT_EQ(manager_->AddInput(Storage::CreateObject()->Identity(), &chain), E_INVALIDARG);
    auto input = FakeInput::CreateObject("{A}");
    EXPECT_EQ(manager_->AddInput(input->Identity(), nullptr), E_POINTER);

    manager_->put_Storage(nullptr);
    EXPECT_EQ(manager_->AddInput(input->Identity(), &chain), E_FAIL);
    ComPtr<IInputChain> none;
    EXPECT_EQ(manager_->get_InputChain(Bstr("{A}"), &none), E_INVALIDARG) << "nothing created";
    ComPtr<IUnknown> storage;
    EXPECT_EQ(manager_->get_Storage(&storage), S_OK);
    EXPECT_FALSE(storage);
}

TEST_F(InputManagerTest, AChainStartsWithTheInputsId) {
    auto input = FakeInput::CreateObject("{A}");
    ComPtr<IInputChain> chain = Add(input);
    EXPECT_EQ(StateOf(chain), std::make_pair(icsNotStarted, LONG(0)));
    Bstr id;
    chain->get_Id(&id);
    EXPECT_EQ(id.Str(), "{A}");
    ComPtr<IInputChain> same;
    EXPECT_EQ(manager_->get_InputChain(Bstr("{A}"), &same), S_OK);
    EXPECT_TRUE(SameObject(same.Get(), chain.Get()));
    // Lookup by Id is case-sensitive. A second input with an Id already present is refused, and
    // the first input keeps its single subscription.
    EXPECT_EQ(manager_->get_InputChain(Bstr("{a}"), &same), E_INVALIDARG) << "exact Ids";

    ComPtr<IInputChain> second;
    EXPECT_EQ(manager_->AddInput(FakeInput::CreateObject("{A}")->Identity(), &second),
              E_INVALIDARG);
    EXPECT_EQ(input->events.ConnectionCount(), 1u);
}

// Any start result other than S_OK, even S_FALSE, puts the chain in icsError and is kept as its
// last error; S_OK with no type announced leaves icsStarting and 0.
TEST_F(InputManagerTest, StartKeepsEveryResultButSuccessAsTheLastError) {
    struct Case {
        HRESULT result;
        EInputChainState state;
    } cases[] = {
        {S_OK, icsStarting},  // nothing announced, nothing failed
        {S_FALSE, icsError},
        {DISP_E_EXCEPTION, icsError},
        {HRESULT(0x80080002), icsError},
    };
    for (const Case& c : cases) {
        // Each case takes its Id from its result, so every chain is new, while Start also runs the
        // chains added in earlier cases.
        auto input = FakeInput::CreateObject("{" + std::to_string(c.result) + "}");
        input->result = c.result;
        ComPtr<IInputChain> chain = Add(input);
        EXPECT_EQ(manager_->Start(), S_OK);
        EXPECT_EQ(StateOf(chain), std::make_pair(c.state, LONG(c.result == S_OK ? 0 : c.result)));
        EXPECT_EQ(input->events.ConnectionCount(), 0u) << "the end of input unsubscribes";
    }
}

// The first type has no supported-formats key. The second matches a key, ignoring case, whose
// ProgIds name no class. In both cases the MIME event answers E_FAIL, no parser is set, and the
// chain keeps its wiring state and error after the input's end.
TEST_F(InputManagerTest, WiringFailuresLeaveTheirStateUntilTheInputAnswers) {
    RegKey key;
    ASSERT_EQ(
        RegKey::Create(HKEY_LOCAL_MACHINE,
                       std::string(vora::formats::kSupportedFormatsKey) + "\\application/x-trainer",
                       &key),
        ERROR_SUCCESS);
    key.SetString("Parser", "VORAParser.NoSuchParser");
    key.SetString("Adapter", "VORAAdapter.NoSuchAdapter");

    struct Case {
        const char* mime;
        EInputChainState state;
        HRESULT lastError;
    } cases[] = {
        {"application/x-unknown", icsUnknownType, E_FAIL},
        {"APPLICATION/X-TRAINER", icsNoParser, CO_E_CLASSSTRING},
    };
    for (const Case& c : cases) {
        auto input = FakeInput::CreateObject(c.mime);
        input->mimeType = c.mime;
        ComPtr<IInputChain> chain = Add(input);
        manager_->Start();
        EXPECT_EQ(input->mimeResult, E_FAIL);
        EXPECT_FALSE(input->parser);
        EXPECT_EQ(StateOf(chain), std::make_pair(c.state, LONG(c.lastError))) << c.mime;
    }
}

// Dropping the last reference to the manager must also end the input's subscription; the sink's
// back pointer holds no reference, so the input cannot keep the manager alive.
TEST_F(InputManagerTest, ReleasesInputsThatNeverStarted) {
    // The leak checker fails this test if the manager and its input keep each other alive.
    auto input = FakeInput::CreateObject("{A}");
    Add(input);
    manager_ = nullptr;
    EXPECT_EQ(input->events.ConnectionCount(), 0u);
}

}  // namespace
}  // namespace vora::input
