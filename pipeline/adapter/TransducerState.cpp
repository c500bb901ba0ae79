/*
 * Keeps each slot's connection state: Set records it with the time of the latest change, and
 * Flush, when due, reports every slot that differs from its last report.
 */
#include "pipeline/adapter/TransducerState.h"

namespace vora::adapter {

// Out-of-range slots give an empty name.
std::string_view TransducerName(int slot) {
    return slot >= 0 && slot < kTransducerSlots ? recording::xml::events::kTransducerNames[slot]
                                                : std::string_view();
}

void TransducerState::Set(int slot, bool on, LONG time) {
    current_[slot] = on;
    pending_ = true;
    lastChange_ = time;
}

std::vector<TransducerChange> TransducerState::Flush(LONG time) {
    std::vector<TransducerChange> changes;
    if (!Due(time))
        return changes;
    for (int j = 0; j < kTransducerSlots; ++j) {
        if (current_[j] == reported_[j])
            continue;
        TransducerChange change{lastChange_, j, {}};
        // Each change lists the connected slots plus the changed one, e.g. slot 0 on and slot 2
        // turning off gives (0,on),(2,off).
        for (int k = 0; k < kTransducerSlots; ++k) {
            if (current_[k] || k == j)
                change.states.emplace_back(k, current_[k]);
        }
        changes.push_back(std::move(change));
        reported_[j] = current_[j];
    }
    pending_ = false;
    return changes;
}

}  // namespace vora::adapter
