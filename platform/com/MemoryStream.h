#pragma once
// A stream over a growable byte buffer, with fault injection so tests can see how writers
// handle a stream that fails.
#include <cstdint>
#include <vector>

#include "platform/base/Export.h"
#include "platform/com/ComObject.h"
#include "platform/com/Stream.h"

class VORA_EXPORT MemoryStream : public ComObject<MemoryStream, IStream> {
  public:
    // An empty stream, or one holding bytes with the position at the start.
    static ComPtr<MemoryStream> Create(std::vector<uint8_t> bytes = {});

    HRESULT Read(void* pv, ULONG cb, ULONG* pcbRead) override;
    HRESULT Write(const void* pv, ULONG cb, ULONG* pcbWritten) override;
    HRESULT Seek(LARGE_INTEGER dlibMove, DWORD dwOrigin, ULARGE_INTEGER* plibNewPosition) override;
    HRESULT SetSize(ULARGE_INTEGER libNewSize) override;
    HRESULT Stat(STATSTG* pstatstg, DWORD grfStatFlag) override;

    const std::vector<uint8_t>& Bytes() const { return bytes_; }
    uint64_t Position() const { return position_; }

    // The n-th Write call from now (1 is the next one) writes nothing and returns hr.
    void FailWriteCall(unsigned n, HRESULT hr);
    // Once `limit` bytes in all have been written from now, writes stop: the call that reaches
    // the limit writes what fits, reports it and returns hr, as do all later calls.
    void FailAfterBytes(uint64_t limit, HRESULT hr);
    // Every Read from now returns hr and reads nothing.
    void FailReads(HRESULT hr);
    // Number of Write calls so far (failed ones included).
    unsigned WriteCalls() const { return writeCalls_; }

  private:
    friend class ComObject<MemoryStream, IStream>;
    explicit MemoryStream(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}

    std::vector<uint8_t> bytes_;
    uint64_t position_ = 0;
    unsigned writeCalls_ = 0;
    unsigned failCall_ = 0;  // absolute Write call number that fails; 0 for none
    HRESULT failCallHr_ = S_OK;
    bool byteLimitSet_ = false;
    uint64_t byteBudget_ = 0;
    HRESULT byteLimitHr_ = S_OK;
    HRESULT readHr_ = S_OK;
};
