#include "visual/pages/PageLogCopy.h"

#include <QElapsedTimer>
#include <QTimer>

namespace vora::visual {
namespace {

// A turn copies for this long, in slices of this many of the log's elements (some 50
// microseconds each).
constexpr qint64 kTurnMs = 8;
constexpr size_t kSliceNodes = 100;

}  // namespace

PageLogCopy::PageLogCopy(QObject* parent, std::unique_ptr<xml::XmlStepCopy> copy,
                         std::function<void(xml::XmlDocOwner)> done)
    : QObject(parent), copy_(std::move(copy)), done_(std::move(done)) {
    QTimer::singleShot(0, this, [this] { Step(); });
}

void PageLogCopy::Step() {
    QElapsedTimer turn;
    turn.start();
    HRESULT hr = S_OK;
    bool whole = false;
    while (!whole && turn.elapsed() < kTurnMs)
        whole = copy_->Step(kSliceNodes, &hr);
    if (!whole) {
        QTimer::singleShot(0, this, [this] { Step(); });
        return;
    }
    done_(SUCCEEDED(hr) ? copy_->Take() : xml::XmlDocOwner());
}

}  // namespace vora::visual
