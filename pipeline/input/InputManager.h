#pragma once
// The input manager: one chain per input. When an input names the MIME type of its data, the
// manager creates the parser and adapter registered for that type and wires them to the
// input and to the storage (the recording every adapter fills).
#include <map>
#include <string>

#include "interfaces/Input.h"
#include "pipeline/input/InputChain.h"
#include "platform/com/ComObject.h"
#include "platform/com/ConnectionPoint.h"

namespace vora::input {

class InputEventsSink;

class InputManager final : public ComObject<InputManager, IInputManager> {
  public:
    HRESULT FinalConstruct();

    // IInputManager
    HRESULT AddInput(IUnknown* input, IInputChain** chain) override;
    HRESULT Start() override;
    HRESULT get_InputChain(const Bstr& inputId, IInputChain** chain) override;
    HRESULT put_Storage(IUnknown* storage) override;
    HRESULT get_Storage(IUnknown** storage) override;

    // What the inputs tell the manager (through its sink).
    HRESULT OnMimeTypeAvailable(const Bstr& inputId, const Bstr& mimeType);
    HRESULT OnEndOfInput(const Bstr& inputId);

  private:
    friend class ComObject<InputManager, IInputManager>;
    InputManager() = default;
    ~InputManager() override;

    struct Entry {
        ComPtr<InputChain> chain;
        ComPtr<IConnectionPoint> point;  // the input's _IInputEvents point while subscribed
        DWORD cookie = 0;
    };

    Entry* Find(const std::string& id);
    static void Unsubscribe(Entry& entry);
    HRESULT Wire(InputChain& chain, const std::string& mimeType);

    ComPtr<IUnknown> storage_;
    // Ordered by Id, so Start runs the chains in one repeatable order.
    std::map<std::string, Entry> chains_;
    // The sink the inputs call. It points back at this manager without a reference, so an
    // input (held by a chain) never keeps its manager alive.
    ComPtr<InputEventsSink> sink_;
};

// The manager's _IInputEvents sink.
class InputEventsSink final : public ComObject<InputEventsSink, _IInputEvents> {
  public:
    HRESULT MimeTypeAvailable(const Bstr& inputId, const Bstr& mimeType) override;
    HRESULT DataAvailable(BYTE* data, ULONG length) override;
    HRESULT EndOfInput(const Bstr& inputId) override;

    void Detach() { manager_ = nullptr; }

  private:
    friend class ComObject<InputEventsSink, _IInputEvents>;
    explicit InputEventsSink(InputManager* manager) : manager_(manager) {}

    InputManager* manager_;
};

}  // namespace vora::input
