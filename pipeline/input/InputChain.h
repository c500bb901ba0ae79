#pragma once
// One input with the parser and adapter that read it, its state and the result of its last
// run. Made only by the input manager, which also drives it through the plain members.
#include <string>

#include "interfaces/Adapter.h"
#include "interfaces/Input.h"
#include "interfaces/VorParser.h"
#include "platform/com/ComObject.h"

namespace vora::input {

class InputChain final : public ComObject<InputChain, IInputChain> {
  public:
    // IInputChain. Input, parser and adapter are handed out as IDispatch (null with S_OK
    // when the member is not attached).
    HRESULT get_Input(IDispatch** pVal) override;
    HRESULT get_parser(IDispatch** pVal) override;
    HRESULT get_Adapter(IDispatch** pVal) override;
    HRESULT get_State(EInputChainState* pVal) override;
    HRESULT get_LastError(LONG* pVal) override;
    HRESULT get_Id(Bstr* pVal) override;

    // Each member attaches once: E_FAIL when it is already set, E_POINTER for null.
    // SetInput also takes the input's Id.
    HRESULT SetInput(IInput* input);
    HRESULT SetParser(IParser* parser);
    HRESULT SetAdapter(IAdapter* adapter);
    void SetState(EInputChainState state) { state_ = state; }
    void SetLastErrorCode(HRESULT hr) { lastError_ = hr; }

    IInput* Input() const { return input_.Get(); }
    IParser* Parser() const { return parser_.Get(); }
    IAdapter* Adapter() const { return adapter_.Get(); }
    EInputChainState State() const { return state_; }
    HRESULT LastError() const { return lastError_; }
    const std::string& Id() const { return id_; }

  private:
    friend class ComObject<InputChain, IInputChain>;
    InputChain() = default;

    ComPtr<IInput> input_;
    ComPtr<IParser> parser_;
    ComPtr<IAdapter> adapter_;
    std::string id_;
    EInputChainState state_ = icsNoInput;
    HRESULT lastError_ = S_OK;
};

}  // namespace vora::input
