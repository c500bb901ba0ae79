/*
 * Implements the container's lookup of its points and each point's list of sinks. A point
 * registers itself with its container on construction and forwards its reference counting to the
 * container, so a reference to a point keeps the whole object alive. Advise and Unadvise build a
 * new immutable list under the mutex and swap it in through Publish, which also advances the
 * change counter that snapshots compare against. Readers take the current list under the same
 * mutex.
 */
#include "platform/com/ConnectionPoint.h"

#include <algorithm>

HRESULT ConnectionPointContainer::EnumConnectionPoints(IEnumConnectionPoints** ppEnum) {
    if (!ppEnum)
        return E_POINTER;
    *ppEnum = nullptr;
    return E_NOTIMPL;
}

HRESULT ConnectionPointContainer::FindConnectionPoint(REFIID riid, IConnectionPoint** ppCP) {
    if (!ppCP)
        return E_POINTER;
    *ppCP = nullptr;
    // The first point whose IID matches is returned; its AddRef goes to the container through the
    // point's forwarding.
    for (ConnectionPointBase* point : points_) {
        if (point->Interface() == riid) {
            point->AddRef();
            *ppCP = point;
            return S_OK;
        }
    }
    return CONNECT_E_NOCONNECTION;
}

ConnectionPointBase::ConnectionPointBase(ConnectionPointContainer* owner, const IID& iid)
    : owner_(owner), iid_(iid) {
    // Registration needs the container's base part already constructed, as it is for a point that
    // is a member of the container.
    owner_->points_.push_back(this);
}

HRESULT ConnectionPointBase::QueryInterface(REFIID riid, void** ppv) {
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    if (riid != IID_IUnknown && riid != IConnectionPoint::iid)
        return E_NOINTERFACE;
    AddRef();
    *ppv = static_cast<IConnectionPoint*>(this);
    return S_OK;
}

ULONG ConnectionPointBase::AddRef() {
    return owner_->AddRef();
}
ULONG ConnectionPointBase::Release() {
    return owner_->Release();
}

HRESULT ConnectionPointBase::GetConnectionInterface(IID* pIID) {
    if (!pIID)
        return E_POINTER;
    *pIID = iid_;
    return S_OK;
}

HRESULT ConnectionPointBase::GetConnectionPointContainer(IConnectionPointContainer** ppCPC) {
    if (!ppCPC)
        return E_POINTER;
    owner_->AddRef();
    *ppCPC = owner_;
    return S_OK;
}

HRESULT ConnectionPointBase::Advise(IUnknown* pUnkSink, DWORD* pdwCookie) {
    if (!pdwCookie)
        return E_POINTER;
    *pdwCookie = 0;
    if (!pUnkSink)
        return E_POINTER;
    void* sink = nullptr;
    // The sink is held as its interface of the point's IID, not as the IUnknown given, so Fire can
    // cast it straight to the sink type. QueryInterface added the reference that Attach then
    // adopts.
    if (FAILED(pUnkSink->QueryInterface(iid_, &sink)) || !sink)
        return CONNECT_E_CANNOTCONNECT;
    // Every interface starts with IUnknown's layout, so the interface pointer is its IUnknown.
    ComPtr<IUnknown> held = ComPtr<IUnknown>::Attach(static_cast<IUnknown*>(sink));

    std::lock_guard lock(mutex_);
    // The copy is made under the lock, so two concurrent Advise calls cannot both build on the
    // same old list and lose a connection.
    auto next = connections_ ? std::make_shared<ConnectionList>(*connections_)
                             : std::make_shared<ConnectionList>();
    // The counter would only come back round after 2^32 connections; even then a cookie
    // still in use is skipped.
    DWORD cookie = nextCookie_;
    // Example: with nextCookie_ at 1 the first two sinks get 1 and 2. A counter wrapped to 0 moves
    // to 1, and on to 2 if 1 is still connected.
    while (cookie == 0 || std::any_of(next->begin(), next->end(),
                                      [&](const Connection& c) { return c.cookie == cookie; })) {
        ++cookie;
    }
    nextCookie_ = cookie + 1;
    next->push_back({cookie, std::move(held)});
    Publish(std::move(next));  // every sink of the old list is in the new one: none goes away
    *pdwCookie = cookie;
    return S_OK;
}

HRESULT ConnectionPointBase::Unadvise(DWORD dwCookie) {
    std::shared_ptr<const ConnectionList> old;  // released after the lock
    {
        std::lock_guard lock(mutex_);
        if (!connections_ ||
            std::none_of(connections_->begin(), connections_->end(),
                         [&](const Connection& c) { return c.cookie == dwCookie; }))
            return CONNECT_E_NOCONNECTION;
        std::shared_ptr<ConnectionList> next;
        // Removing the last connection publishes null, the state for no connections, rather than
        // an empty list.
        if (connections_->size() > 1) {
            next = std::make_shared<ConnectionList>();
            next->reserve(connections_->size() - 1);
            for (const Connection& c : *connections_) {
                if (c.cookie != dwCookie)
                    next->push_back(c);
            }
        }
        // Holding the old list in old until the block ends releases its sinks only after the mutex
        // is unlocked, so a sink whose release calls back into the point cannot deadlock on it.
        old = Publish(std::move(next));
    }
    return S_OK;
}

std::shared_ptr<const ConnectionPointBase::ConnectionList> ConnectionPointBase::Publish(
    std::shared_ptr<const ConnectionList> next) {
    auto old = std::exchange(connections_, std::move(next));
    // The counter moves after the new list is stored; StillConnected trusts a snapshot without a
    // lookup only while this count is unchanged.
    changes_.fetch_add(1, std::memory_order_release);
    return old;
}

HRESULT ConnectionPointBase::EnumConnections(IEnumConnections** ppEnum) {
    if (!ppEnum)
        return E_POINTER;
    *ppEnum = nullptr;
    return E_NOTIMPL;
}

size_t ConnectionPointBase::ConnectionCount() const {
    std::lock_guard lock(mutex_);
    return connections_ ? connections_->size() : 0;
}

bool ConnectionPointBase::IsConnected(DWORD cookie) const {
    std::lock_guard lock(mutex_);
    return connections_ && std::any_of(connections_->begin(), connections_->end(),
                                       [&](const Connection& c) { return c.cookie == cookie; });
}

ConnectionPointBase::Snapshot ConnectionPointBase::TakeSnapshot() const {
    std::lock_guard lock(mutex_);
    // The list and the count are read under one lock, so the count always belongs to the list it
    // comes with.
    return {connections_, changes_.load(std::memory_order_relaxed)};
}
