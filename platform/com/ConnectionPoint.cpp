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
    if (FAILED(pUnkSink->QueryInterface(iid_, &sink)) || !sink)
        return CONNECT_E_CANNOTCONNECT;
    // Every interface starts with IUnknown's layout, so the interface pointer is its IUnknown.
    ComPtr<IUnknown> held = ComPtr<IUnknown>::Attach(static_cast<IUnknown*>(sink));

    std::lock_guard lock(mutex_);
    // The counter would only come back round after 2^32 connections; even then a cookie
    // still in use is skipped.
    DWORD cookie = nextCookie_;
    while (cookie == 0 || std::any_of(connections_.begin(), connections_.end(),
                                      [&](const Connection& c) { return c.cookie == cookie; })) {
        ++cookie;
    }
    nextCookie_ = cookie + 1;
    connections_.push_back({cookie, std::move(held)});
    changes_.fetch_add(1, std::memory_order_release);
    *pdwCookie = cookie;
    return S_OK;
}

HRESULT ConnectionPointBase::Unadvise(DWORD dwCookie) {
    ComPtr<IUnknown> released;  // released after the lock, since the sink may call back
    {
        std::lock_guard lock(mutex_);
        auto it = std::find_if(connections_.begin(), connections_.end(),
                               [&](const Connection& c) { return c.cookie == dwCookie; });
        if (it == connections_.end())
            return CONNECT_E_NOCONNECTION;
        released = std::move(it->sink);
        connections_.erase(it);
        changes_.fetch_add(1, std::memory_order_release);
    }
    return S_OK;
}

HRESULT ConnectionPointBase::EnumConnections(IEnumConnections** ppEnum) {
    if (!ppEnum)
        return E_POINTER;
    *ppEnum = nullptr;
    return E_NOTIMPL;
}

size_t ConnectionPointBase::ConnectionCount() const {
    std::lock_guard lock(mutex_);
    return connections_.size();
}

bool ConnectionPointBase::IsConnected(DWORD cookie) const {
    std::lock_guard lock(mutex_);
    return std::any_of(connections_.begin(), connections_.end(),
                       [&](const Connection& c) { return c.cookie == cookie; });
}

std::vector<ConnectionPointBase::Connection> ConnectionPointBase::Snapshot() const {
    std::lock_guard lock(mutex_);
    return connections_;
}
