#pragma once
// A parser that records the sizes it is given and answers as told.
#include <functional>
#include <string>
#include <vector>

#include "interfaces/VorParser.h"
#include "platform/com/ComObject.h"

namespace vora::input::test {

class FakeParser final : public ComObject<FakeParser, IParser> {
  public:
    HRESULT Reset() override { return S_OK; }
    HRESULT Parse(const BYTE* data, ULONG length) override {
        calls.push_back(data ? std::to_string(length) : "end");
        bytes += length;
        if (!data)
            return endResult;
        return calls.size() == failAt ? blockResult : S_OK;
    }
    HRESULT ParseFile(const Bstr&) override { return E_NOTIMPL; }

    std::vector<std::string> calls;
    size_t bytes = 0;
    size_t failAt = 0;  // the block (1-based) that answers blockResult
    HRESULT blockResult = S_OK;
    HRESULT endResult = S_OK;
};

}  // namespace vora::input::test
