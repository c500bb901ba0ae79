// A stand-in for the input module, for the store's LoadFromFile tests: an input manager, a
// file input and an input chain under the real class ids. What the load does is chosen by
// the path: "warn" ends with S_FALSE, "missing" fails as a missing file with error
// information, "refuse" makes AddInput fail; anything else loads cleanly. Every load adds
// a channel named after the path to the storage first, as an adapter would.
#include "interfaces/Input.h"
#include "interfaces/Storage.h"
#include "platform/com/ErrorInfo.h"
#include "platform/com/ModuleClassTable.h"

namespace {

// Holds the file input, state and last error that FakeInputManager::Start writes. Its Input,
// parser and Adapter getters hand back null with S_OK.
class FakeChain final : public ComObject<FakeChain, IInputChain> {
  public:
    HRESULT get_Input(IDispatch** p) override { return Null(p); }
    HRESULT get_parser(IDispatch** p) override { return Null(p); }
    HRESULT get_Adapter(IDispatch** p) override { return Null(p); }
    HRESULT get_State(EInputChainState* p) override {
        if (!p)
            return E_POINTER;
        *p = state;
        return S_OK;
    }
    HRESULT get_LastError(LONG* p) override {
        if (!p)
            return E_POINTER;
        *p = lastError;
        return S_OK;
    }
    HRESULT get_Id(Bstr* p) override {
        if (!p)
            return E_POINTER;
        *p = Bstr("fake");
        return S_OK;
    }

    ComPtr<IFileInput> input;
    // Goes from icsNotStarted to icsStarting when the manager starts, and to icsError only when
    // the input's Start returned anything but S_OK.
    EInputChainState state = icsNotStarted;
    LONG lastError = 0;

  private:
    static HRESULT Null(IDispatch** p) {
        if (!p)
            return E_POINTER;
        *p = nullptr;
        return S_OK;
    }
};

// Keeps only a path. Start chooses its result by an exact match on that path, and the Id is the
// path too.
class FakeFileInput final : public ComObject<FakeFileInput, IFileInput, IInput> {
  public:
    HRESULT get_Path(Bstr* p) override {
        if (!p)
            return E_POINTER;
        *p = path_;
        return S_OK;
    }
    HRESULT put_Path(const Bstr& v) override {
        path_ = v;
        return S_OK;
    }
    // A parser is accepted and dropped; get_parser always gives null.
    HRESULT SetParser(IParser*) override { return S_OK; }
    HRESULT get_Id(Bstr* p) override { return get_Path(p); }
    HRESULT put_parser(IParser*) override { return S_OK; }
    HRESULT get_parser(IParser** p) override {
        if (!p)
            return E_POINTER;
        *p = nullptr;
        return S_OK;
    }
    HRESULT Start() override {
        if (path_ == "warn")
            return S_FALSE;
        if (path_ == "missing")
            return ReportError("Inmora.FileInput", IFileInput::iid, "File missing not found.",
                               HResultFromFileError(ERROR_FILE_NOT_FOUND));
        return S_OK;
    }

  private:
    Bstr path_;
};

class FakeInputManager final : public ComObject<FakeInputManager, IInputManager> {
  public:
    // Storage must be set first, or AddInput fails with E_FAIL, and the input must expose
    // IFileInput. Each call replaces the previous chain, so only the last input added is started.
    HRESULT AddInput(IUnknown* input, IInputChain** chain) override {
        if (!input || !chain)
            return E_INVALIDARG;
        if (!storage_)
            return E_FAIL;
        ComPtr<IFileInput> file;
        if (FAILED(input->QueryInterface(&file)))
            return E_INVALIDARG;
        Bstr path;
        file->get_Path(&path);
        if (path == "refuse")
            return E_ACCESSDENIED;
        chain_ = FakeChain::CreateObject();
        chain_->input = file;
        // The caller gets its own IInputChain reference, while `chain_` keeps the manager's.
        return chain_->QueryInterface(IInputChain::iid, reinterpret_cast<void**>(chain));
    }
    // Without a prior AddInput there is nothing to start. The channel named after the path is
    // added before the input starts, so it exists even when the load then fails. When the storage
    // is no IRecording, no channel is added.
    HRESULT Start() override {
        if (!chain_)
            return S_OK;
        Bstr path;
        chain_->input->get_Path(&path);
        ComPtr<IRecording> recording;
        if (SUCCEEDED(storage_->QueryInterface(&recording))) {
            ComPtr<IChannelCollection> channels;
            ComPtr<IChannel> channel;
            recording->get_Channels(&channels);
            channels->Add(path, &channel);
        }
        chain_->state = icsStarting;
        HRESULT hr = chain_->input.As<IInput>()->Start();
        // S_FALSE counts as a failure here, so "warn" also ends in icsError, with lastError set to
        // S_FALSE. Start still returns S_OK; the outcome shows only in the chain.
        if (hr != S_OK) {
            chain_->lastError = hr;
            chain_->state = icsError;
        }
        return S_OK;
    }
    // The id is ignored and the single chain is returned; with none yet, the result is
    // E_INVALIDARG.
    HRESULT get_InputChain(const Bstr&, IInputChain** chain) override {
        if (!chain)
            return E_POINTER;
        return chain_ ? chain_->QueryInterface(IInputChain::iid, reinterpret_cast<void**>(chain))
                      : E_INVALIDARG;
    }
    HRESULT put_Storage(IUnknown* storage) override {
        storage_ = storage;
        return S_OK;
    }
    HRESULT get_Storage(IUnknown** storage) override { return storage_.CopyTo(storage); }

  private:
    ComPtr<IUnknown> storage_;
    ComPtr<FakeChain> chain_;
};

// Only the manager and the file input are creatable. A chain comes from AddInput alone.
constexpr vora::com::ModuleClass kClasses[] = {
    vora::com::CreatableClass<FakeInputManager>(CLSID_InputManager, "Inmora.InputManager",
                                                "InputManager Object"),
    vora::com::CreatableClass<FakeFileInput>(CLSID_FileInput, "Inmora.FileInput",
                                             "FileInput Object"),
};
constexpr vora::com::ModuleInfo kModule{"FakeInmora", GUID_NULL, GUID_NULL, kClasses};

}  // namespace

VORA_MODULE_EXPORTS(kModule)
