#pragma once
// The connection state of the monitor's transducers as the event log shows it: a change is
// written only once it has held for more than 2000 ms, so a plug that is wiggled in and out
// leaves no trace and a transducer swap shows as one set of changes at one time.
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "interfaces/RecordingContract.h"
#include "platform/base/WinTypes.h"

namespace vora::adapter {

enum TransducerSlot : int {
    tsTelemetry = 0,
    tsFecg = 1,
    tsAecg = 2,
    tsFecgT = 3,
    tsFecg4Lead = 4,
    tsUs1 = 5,
    tsUs2 = 6,
    tsUsT = 7,
    tsToco = 8,
    tsTocoQ10 = 9,
    tsTocoQ20 = 10,
    tsTocoT = 11,
    tsIup = 12,
    tsEvm = 13,
    tsVsm = 14,
};
inline constexpr int kTransducerSlots = recording::xml::events::kTransducerSlots;

// The slot's name in the event log.
std::string_view TransducerName(int slot);

// One "transducer" element of the event log: the changed slot and the state of every slot
// that is connected, plus the changed one, in slot order.
struct TransducerChange {
    LONG time = 0;
    int changed = 0;
    std::vector<std::pair<int, bool>> states;
    friend bool operator==(const TransducerChange&, const TransducerChange&) = default;
};

class TransducerState {
  public:
    // How long a change must hold before it is written.
    static constexpr LONG kSettleMs = 2000;

    // Every connection event, also one that repeats the current state, restarts the wait.
    void Set(int slot, bool on, LONG time);
    bool Current(int slot) const { return current_[slot]; }

    // Whether Flush at this time has changes to give: asked before every sample, so it is
    // answered here without building a list.
    bool Due(LONG time) const {
        // 64 bits: recording times are any 32-bit values.
        return pending_ && int64_t(time) - lastChange_ > kSettleMs;
    }

    // Called before each sample: the changes to write when the last one has held long
    // enough (all at the time of the last change), else nothing and they stay pending.
    std::vector<TransducerChange> Flush(LONG time);

  private:
    std::array<bool, kTransducerSlots> current_{};
    std::array<bool, kTransducerSlots> reported_{};
    bool pending_ = false;
    LONG lastChange_ = -kSettleMs;
};

}  // namespace vora::adapter
