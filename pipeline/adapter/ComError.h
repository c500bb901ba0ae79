#pragma once
// A failed call inside an event handler. It leaves the handler as an exception, through the
// parser's firing, into the parser's Parse, which ends the parse with its own error.
#include <exception>

#include "platform/base/HResult.h"

namespace vora::adapter {

class ComError : public std::exception {
  public:
    explicit ComError(HRESULT hr) : hr_(hr) {}
    HRESULT Result() const { return hr_; }
    const char* what() const noexcept override { return "component call failed"; }

  private:
    HRESULT hr_;
};

inline void Check(HRESULT hr) {
    if (FAILED(hr))
        throw ComError(hr);
}

}  // namespace vora::adapter
