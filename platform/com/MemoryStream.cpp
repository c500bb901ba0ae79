/*
 * Implements the in-memory stream. Read and Write copy between the caller and a byte vector at a
 * 64-bit position, which Seek can move past the end; Write grows the vector as needed. Three test
 * hooks set failure state that Read and Write consult on every call: a one-shot failing Write call
 * counted from the running call count, a byte budget that shrinks as Write copies, and a Read
 * error that stays until replaced.
 */
#include "platform/com/MemoryStream.h"

#include <algorithm>
#include <cstring>

ComPtr<MemoryStream> MemoryStream::Create(std::vector<uint8_t> bytes) {
    return CreateObject(std::move(bytes));
}

void MemoryStream::FailWriteCall(unsigned n, HRESULT hr) {
    // Stores an absolute call number: after 3 calls, n = 2 makes the 5th call fail, and n = 0
    // disarms the hook.
    failCall_ = n == 0 ? 0 : writeCalls_ + n;
    failCallHr_ = hr;
}

void MemoryStream::FailAfterBytes(uint64_t limit, HRESULT hr) {
    byteLimitSet_ = true;
    byteBudget_ = limit;
    byteLimitHr_ = hr;
}

void MemoryStream::FailReads(HRESULT hr) {
    readHr_ = hr;
}

HRESULT MemoryStream::Read(void* pv, ULONG cb, ULONG* pcbRead) {
    if (pcbRead)
        *pcbRead = 0;
    if (!pv)
        return STG_E_INVALIDPOINTER;
    if (FAILED(readHr_))
        return readHr_;
    // A position left past the end by Seek reads nothing and still returns S_OK.
    const uint64_t left = position_ < bytes_.size() ? bytes_.size() - position_ : 0;
    const ULONG n = static_cast<ULONG>(std::min<uint64_t>(cb, left));
    if (n)
        std::memcpy(pv, bytes_.data() + position_, n);
    position_ += n;
    if (pcbRead)
        *pcbRead = n;
    return S_OK;
}

HRESULT MemoryStream::Write(const void* pv, ULONG cb, ULONG* pcbWritten) {
    if (pcbWritten)
        *pcbWritten = 0;
    if (!pv)
        return STG_E_INVALIDPOINTER;
    ++writeCalls_;
    if (failCall_ != 0 && writeCalls_ == failCall_)
        return failCallHr_;
    ULONG n = cb;
    HRESULT result = S_OK;
    // With a budget of 10 and cb of 25, 10 bytes are written and hr is returned; later calls find
    // a budget of 0 and write nothing.
    if (byteLimitSet_ && cb > byteBudget_) {
        n = static_cast<ULONG>(byteBudget_);
        result = byteLimitHr_;
    }
    if (n) {
        const uint64_t end = position_ + n;
        if (end > bytes_.size())
            bytes_.resize(end);  // a gap after a seek past the end is zeros
        std::memcpy(bytes_.data() + position_, pv, n);
        position_ = end;
    }
    if (byteLimitSet_)
        byteBudget_ -= n;
    if (pcbWritten)
        *pcbWritten = n;
    return result;
}

HRESULT MemoryStream::Seek(LARGE_INTEGER dlibMove, DWORD dwOrigin,
                           ULARGE_INTEGER* plibNewPosition) {
    LONGLONG base = 0;
    switch (dwOrigin) {
        case STREAM_SEEK_SET:
            base = 0;
            break;
        case STREAM_SEEK_CUR:
            base = static_cast<LONGLONG>(position_);
            break;
        case STREAM_SEEK_END:
            base = static_cast<LONGLONG>(bytes_.size());
            break;
        default:
            return STG_E_INVALIDFUNCTION;
    }
    LONGLONG target = 0;
    // Rejects a sum that overflows LONGLONG, and any target below zero, without moving the
    // position.
    if (__builtin_add_overflow(base, dlibMove, &target) || target < 0) {
        return STG_E_INVALIDFUNCTION;
    }
    position_ = static_cast<uint64_t>(target);
    if (plibNewPosition)
        *plibNewPosition = position_;
    return S_OK;
}

HRESULT MemoryStream::SetSize(ULARGE_INTEGER libNewSize) {
    // A size the vector cannot hold is reported as out of memory instead of being attempted.
    if (libNewSize > bytes_.max_size())
        return E_OUTOFMEMORY;
    bytes_.resize(static_cast<size_t>(libNewSize));
    return S_OK;
}

HRESULT MemoryStream::Stat(STATSTG* pstatstg, DWORD grfStatFlag) {
    if (!pstatstg)
        return STG_E_INVALIDPOINTER;
    *pstatstg = STATSTG{};
    pstatstg->cbSize = bytes_.size();
    return S_OK;
}
