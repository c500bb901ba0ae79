#pragma once
// Byte streams: the sequential part (Read, Write) and the seekable stream.
#include "platform/com/Bstr.h"
#include "platform/com/Unknown.h"

using LARGE_INTEGER = LONGLONG;
using ULARGE_INTEGER = ULONGLONG;

constexpr DWORD STREAM_SEEK_SET = 0;
constexpr DWORD STREAM_SEEK_CUR = 1;
constexpr DWORD STREAM_SEEK_END = 2;

constexpr DWORD STATFLAG_DEFAULT = 0;
constexpr DWORD STATFLAG_NONAME = 1;
constexpr DWORD STGTY_STREAM = 2;

struct STATSTG {
    Bstr pwcsName;  // null with STATFLAG_NONAME or when the stream has no name
    DWORD type = STGTY_STREAM;
    ULARGE_INTEGER cbSize = 0;
};

struct ISequentialStream : IUnknown {
    VORA_INTERFACE(ISequentialStream, IUnknown, "{0C733A30-2A1C-11CE-ADE5-00AA0044773D}")
    // Reads up to cb bytes; *pcbRead (optional) gives how many. Fewer than cb at the end of
    // the stream is no failure.
    virtual HRESULT Read(void* pv, ULONG cb, ULONG* pcbRead) = 0;
    // Writes cb bytes; *pcbWritten (optional) gives how many were written.
    virtual HRESULT Write(const void* pv, ULONG cb, ULONG* pcbWritten) = 0;

  protected:
    ~ISequentialStream() = default;
};

struct IStream : ISequentialStream {
    VORA_INTERFACE(IStream, ISequentialStream, "{0000000C-0000-0000-C000-000000000046}")
    // Moves the position by dlibMove from origin; *plibNewPosition (optional) gives the new
    // position. STG_E_INVALIDFUNCTION for an unknown origin or a position before the start.
    virtual HRESULT Seek(LARGE_INTEGER dlibMove, DWORD dwOrigin,
                         ULARGE_INTEGER* plibNewPosition) = 0;
    virtual HRESULT SetSize(ULARGE_INTEGER libNewSize) = 0;
    virtual HRESULT Stat(STATSTG* pstatstg, DWORD grfStatFlag) = 0;

  protected:
    ~IStream() = default;
};
