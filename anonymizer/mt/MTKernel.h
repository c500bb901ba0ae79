#pragma once
// Base classes of the thread kernel. A kernel object remembers the system error of its
// last failed operation; until an operation succeeded it holds EBADF (no object yet).
#include <cerrno>
#include <cstdint>

class MTWaitableObject {
  public:
    virtual ~MTWaitableObject() = default;
};

class MTKernel : public MTWaitableObject {
  public:
    ~MTKernel() override = 0;

    uint32_t GetError() const { return error_; }

    // The kernel's trace level: "Trace.Thread" in section "Messages" of ./RTOS.INI, 16 when
    // absent; read once per process. Nothing the program prints depends on it.
    static int TraceLevel();

  protected:
    void SetError(uint32_t error) { error_ = error; }

  private:
    uint32_t error_ = EBADF;
};
