#pragma once
// Keeps several views of one recording on that recording and one time offset: the
// composite view and the printout build on it. Members are named; each gets the group's
// recording and offset when it joins and whenever they change, and a member that offers
// _IVisualEvents reports its user's moves to the owner (Owner::TimeOffsetChanged(LONG)).
//
// The group listens through a small sink that points back to its owner without holding it,
// so an owner and its members never keep each other alive; the group leaves every member's
// events when a member goes and when the group itself ends.
#include <string>
#include <unordered_map>
#include <vector>

#include "interfaces/VorVisual.h"
#include "platform/com/ComObject.h"
#include "platform/com/ConnectionPoint.h"

namespace vora::visual {

template <class Owner>
class VisualGroup {
  public:
    explicit VisualGroup(Owner* owner) : sink_(Sink::CreateObject(owner)) {}
    ~VisualGroup() {
        RemoveAll();
        if (sink_)
            sink_->Detach();
    }
    VisualGroup(const VisualGroup&) = delete;
    VisualGroup& operator=(const VisualGroup&) = delete;

    // E_INVALIDARG for a null name or a visual that does not answer IVisual. A member of the
    // same name is replaced (and no longer listened to). The member's own answers to the
    // recording and offset it is given are its business.
    HRESULT AddVisual(const Bstr& name, IUnknown* visual) {
        ComPtr<IVisual> member;
        if (name.IsNull() || !visual ||
            FAILED(visual->QueryInterface(IVisual::iid, member.AsVoidOut())) || !member)
            return E_INVALIDARG;
        RemoveVisual(name);
        if (recording_)
            member->put_Recording(recording_.Get());
        member->put_TimeOffset(offset_);
        Member& m = members_[name.Str()];
        m.visual = member;
        Subscribe(m);
        return S_OK;
    }

    HRESULT GetVisual(const Bstr& name, IVisual** visual) const {
        if (!visual)
            return E_POINTER;
        *visual = nullptr;
        const auto it = members_.find(name.Str());
        if (name.IsNull() || it == members_.end())
            return E_INVALIDARG;
        return it->second.visual.CopyTo(visual);
    }

    HRESULT RemoveVisual(const Bstr& name) {
        const auto it = members_.find(name.Str());
        if (name.IsNull() || it == members_.end())
            return E_INVALIDARG;
        Member gone = std::move(it->second);
        members_.erase(it);
        Unsubscribe(gone);
        return S_OK;
    }

    HRESULT put_Recording(IRecording* recording) {
        recording_ = recording;
        for (const ComPtr<IVisual>& v : Snapshot())
            v->put_Recording(recording);
        return S_OK;
    }

    HRESULT put_TimeOffset(LONG offset) {
        offset_ = offset;
        for (const ComPtr<IVisual>& v : Snapshot())
            v->put_TimeOffset(offset);
        return S_OK;
    }

    // Leaves every member's events and releases every member.
    void RemoveAll() {
        auto gone = std::move(members_);
        members_.clear();
        for (auto& [name, m] : gone)
            Unsubscribe(m);
    }

    IRecording* Recording() const { return recording_.Get(); }
    LONG TimeOffset() const { return offset_; }
    size_t Count() const { return members_.size(); }

  private:
    class Sink : public ComObject<Sink, _IVisualEvents> {
      public:
        explicit Sink(Owner* owner) : owner_(owner) {}
        HRESULT TimeOffsetChanged(LONG offset) override {
            return owner_ ? owner_->TimeOffsetChanged(offset) : S_OK;
        }
        void Detach() { owner_ = nullptr; }

      private:
        Owner* owner_;
    };

    struct Member {
        ComPtr<IVisual> visual;
        ComPtr<IConnectionPoint> point;  // null: not listened to
        DWORD cookie = 0;
    };

    void Subscribe(Member& m) {
        ComPtr<IConnectionPointContainer> container;
        if (!sink_ ||
            FAILED(
                m.visual->QueryInterface(IConnectionPointContainer::iid, container.AsVoidOut())) ||
            !container)
            return;
        ComPtr<IConnectionPoint> point;
        DWORD cookie = 0;
        if (FAILED(container->FindConnectionPoint(_IVisualEvents::iid, &point)) || !point ||
            FAILED(point->Advise(sink_->Identity(), &cookie)))
            return;
        m.point = std::move(point);
        m.cookie = cookie;
    }

    static void Unsubscribe(Member& m) {
        if (m.point)
            m.point->Unadvise(m.cookie);
        m.point = nullptr;
    }

    std::vector<ComPtr<IVisual>> Snapshot() const {
        std::vector<ComPtr<IVisual>> all;
        for (const auto& [name, m] : members_)
            all.push_back(m.visual);
        return all;
    }

    ComPtr<Sink> sink_;
    std::unordered_map<std::string, Member> members_;
    ComPtr<IRecording> recording_;
    LONG offset_ = 0;
};

}  // namespace vora::visual
