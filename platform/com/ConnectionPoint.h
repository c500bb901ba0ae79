#pragma once
// Outgoing interfaces: a source object offers one connection point per outgoing interface;
// a sink connects with Advise and gets a cookie, and leaves with Unadvise.
//
// A class that offers events lists ConnectionPointContainer among its interfaces and holds
// one ConnectionPoint member per outgoing interface, constructed with `this`:
//
//     class Recording : public ComObject<Recording, IRecording, ConnectionPointContainer> {
//         ConnectionPoint<_IRecordingEvents> events_{this};
//         ConnectionPoint<IPropertyNotifySink> propertyNotify_{this};
//         ...
//         events_.Fire([&](_IRecordingEvents& s) { return s.Updated(t1, t2); });
//     };
//
// The points hold references to their sinks, never to their container beyond the duration
// of a call, so a sink that holds its source makes no cycle through the point. Firing calls
// the sinks of a snapshot taken when it starts, which holds a reference to each, so a sink
// may unadvise itself or others during the call. Advise and Unadvise publish a new list
// rather than change the current one, so a snapshot costs one shared reference, not a copy,
// and firing checks a sink against the live list only when the connections changed since.
// Firing helpers are not noexcept: an exception thrown by a sink leaves through the firing
// call.
//
// Firing does not hold the container: it runs inside a method of the container, whose
// caller holds a reference for the call. A class whose sink may drop that last reference
// during an event (a sink that is also the caller) holds itself around the firing.
#include <atomic>
#include <memory>
#include <mutex>
#include <span>
#include <utility>
#include <vector>

#include "platform/base/Export.h"
#include "platform/com/ComObject.h"
#include "platform/com/Dispatch.h"
#include "platform/com/Variant.h"

struct IConnectionPointContainer;

// Enumerators of connections and points: declared for the interface shapes; this platform
// does not enumerate them (EnumConnections / EnumConnectionPoints give E_NOTIMPL).
struct IEnumConnections : IUnknown {
    VORA_INTERFACE(IEnumConnections, IUnknown, "{B196B287-BAB4-101A-B69C-00AA00341D07}")
  protected:
    ~IEnumConnections() = default;
};
struct IEnumConnectionPoints : IUnknown {
    VORA_INTERFACE(IEnumConnectionPoints, IUnknown, "{B196B285-BAB4-101A-B69C-00AA00341D07}")
  protected:
    ~IEnumConnectionPoints() = default;
};

struct IConnectionPoint : IUnknown {
    VORA_INTERFACE(IConnectionPoint, IUnknown, "{B196B286-BAB4-101A-B69C-00AA00341D07}")
    virtual HRESULT GetConnectionInterface(IID* pIID) = 0;
    virtual HRESULT GetConnectionPointContainer(IConnectionPointContainer** ppCPC) = 0;
    virtual HRESULT Advise(IUnknown* pUnkSink, DWORD* pdwCookie) = 0;
    virtual HRESULT Unadvise(DWORD dwCookie) = 0;
    virtual HRESULT EnumConnections(IEnumConnections** ppEnum) = 0;

  protected:
    ~IConnectionPoint() = default;
};

struct IConnectionPointContainer : IUnknown {
    VORA_INTERFACE(IConnectionPointContainer, IUnknown, "{B196B284-BAB4-101A-B69C-00AA00341D07}")
    virtual HRESULT EnumConnectionPoints(IEnumConnectionPoints** ppEnum) = 0;
    virtual HRESULT FindConnectionPoint(REFIID riid, IConnectionPoint** ppCP) = 0;

  protected:
    ~IConnectionPointContainer() = default;
};

class ConnectionPointBase;

// IConnectionPointContainer over the ConnectionPoint members of the class.
class VORA_EXPORT ConnectionPointContainer : public IConnectionPointContainer {
  public:
    // E_NOTIMPL; *ppEnum is set to null.
    HRESULT EnumConnectionPoints(IEnumConnectionPoints** ppEnum) override;
    // The point for riid with a reference: S_OK, or CONNECT_E_NOCONNECTION when the class
    // offers none; E_POINTER for a null out-pointer.
    HRESULT FindConnectionPoint(REFIID riid, IConnectionPoint** ppCP) override;

  protected:
    ConnectionPointContainer() = default;
    ~ConnectionPointContainer() = default;

  private:
    friend class ConnectionPointBase;
    std::vector<ConnectionPointBase*> points_;
};

// The untyped part of a connection point: the ordered sink list and its cookies.
class VORA_EXPORT ConnectionPointBase : public IConnectionPoint {
  public:
    ConnectionPointBase(const ConnectionPointBase&) = delete;
    ConnectionPointBase& operator=(const ConnectionPointBase&) = delete;

    // A point is part of its container: it shares the container's reference count.
    HRESULT QueryInterface(REFIID riid, void** ppv) override;
    ULONG AddRef() override;
    ULONG Release() override;

    HRESULT GetConnectionInterface(IID* pIID) override;
    HRESULT GetConnectionPointContainer(IConnectionPointContainer** ppCPC) override;
    // E_POINTER for a null sink or cookie; CONNECT_E_CANNOTCONNECT when the sink does not
    // answer the point's interface. Sinks are kept in the order they connected; a cookie is
    // never 0 and never the cookie of a live connection.
    HRESULT Advise(IUnknown* pUnkSink, DWORD* pdwCookie) override;
    // CONNECT_E_NOCONNECTION for a cookie that names no live connection.
    HRESULT Unadvise(DWORD dwCookie) override;
    // E_NOTIMPL; *ppEnum is set to null.
    HRESULT EnumConnections(IEnumConnections** ppEnum) override;

    const IID& Interface() const { return iid_; }
    size_t ConnectionCount() const;
    // Grows with every Advise and Unadvise: a source that keeps its own copy of the sinks
    // for hot firing paths refreshes it when this number moves.
    uint64_t ChangeCount() const { return changes_.load(std::memory_order_acquire); }
    bool IsConnected(DWORD cookie) const;

  protected:
    struct Connection {
        DWORD cookie;
        ComPtr<IUnknown> sink;  // the sink's interface of the point's IID, held as IUnknown*
    };
    using ConnectionList = std::vector<Connection>;

    // The connections at one moment (null when there were none) and the change count then.
    // The list is never modified, so holding it holds every sink in it.
    struct Snapshot {
        std::shared_ptr<const ConnectionList> connections;
        uint64_t changes = 0;
    };

    ConnectionPointBase(ConnectionPointContainer* owner, const IID& iid);
    ~ConnectionPointBase() = default;

    Snapshot TakeSnapshot() const;
    // Whether a connection of the snapshot is still live: free while nothing has changed.
    bool StillConnected(const Snapshot& snapshot, DWORD cookie) const {
        return ChangeCount() == snapshot.changes || IsConnected(cookie);
    }

  private:
    // Publishes a new list; returns the old one, to be released after the lock (a sink's
    // release may call back into the point).
    std::shared_ptr<const ConnectionList> Publish(std::shared_ptr<const ConnectionList> next);

    ConnectionPointContainer* owner_;
    IID iid_;
    mutable std::mutex mutex_;
    std::shared_ptr<const ConnectionList> connections_;  // null: none
    DWORD nextCookie_ = 1;
    std::atomic<uint64_t> changes_{0};
};

template <class Sink>
class ConnectionPoint final : public ConnectionPointBase {
  public:
    explicit ConnectionPoint(ConnectionPointContainer* owner)
        : ConnectionPointBase(owner, Sink::iid) {}

    // Calls call(Sink&) on each sink connected when firing starts, in connection order,
    // skipping a sink that was unadvised meanwhile. Returns the last failing HRESULT of a
    // sink, or S_OK; a failing sink does not stop the others. An exception from a sink
    // leaves through here.
    template <class F>
    HRESULT Fire(F&& call) {
        HRESULT result = S_OK;
        const Snapshot snapshot = TakeSnapshot();
        if (!snapshot.connections)
            return result;
        for (const Connection& c : *snapshot.connections) {
            if (!StillConnected(snapshot, c.cookie))
                continue;
            HRESULT hr = call(*static_cast<Sink*>(c.sink.Get()));
            if (FAILED(hr))
                result = hr;
        }
        return result;
    }

    // Fires a dispatch event: IDispatch::Invoke(dispid, DISPATCH_METHOD) on each sink with
    // args given in declaration order (they travel reversed, as Invoke expects). Same result
    // and exception rules as Fire. The exception record of the last failing sink is copied
    // to *lastException when given (left untouched when no sink failed).
    HRESULT FireInvoke(
        DISPID dispid, std::span<const Variant> args,
        EXCEPINFO* lastException = nullptr) requires std::is_base_of_v<IDispatch, Sink> {
        return Fire([&](Sink& sink) {
            std::vector<Variant> reversed(args.rbegin(), args.rend());
            DISPPARAMS params;
            params.rgvarg = reversed.empty() ? nullptr : reversed.data();
            params.cArgs = static_cast<UINT>(reversed.size());
            EXCEPINFO excepInfo;
            UINT argErr = 0;
            const HRESULT hr = static_cast<IDispatch&>(sink).Invoke(
                dispid, DISPATCH_METHOD, &params, nullptr, &excepInfo, &argErr);
            if (FAILED(hr) && lastException)
                *lastException = std::move(excepInfo);
            return hr;
        });
    }

    struct SinkEntry {
        DWORD cookie;
        ComPtr<Sink> sink;
    };
    // The connected sinks with their cookies, each with a reference.
    std::vector<SinkEntry> Sinks() const {
        std::vector<SinkEntry> sinks;
        const Snapshot snapshot = TakeSnapshot();
        if (snapshot.connections) {
            for (const Connection& c : *snapshot.connections)
                sinks.push_back({c.cookie, ComPtr<Sink>(static_cast<Sink*>(c.sink.Get()))});
        }
        return sinks;
    }
};
