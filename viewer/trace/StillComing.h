#pragma once
// Whether anything in a window is still being made after it was first shown: an event-log
// page in pieces, or a chart waiting for its event rows. Tools that picture or time a window
// wait for this to end.
#include <QWidget>

#include "visual/pages/DHTMLPageHost.h"
#include "visual/plot/PlotWindow.h"

inline bool StillComing(const QWidget& window) {
    for (const QWidget* child : window.findChildren<QWidget*>()) {
        if (child->property(vora::visual::kPageBuildingProperty).toBool() ||
            child->property(vora::visual::kChartRowsPendingProperty).toBool()) {
            return true;
        }
    }
    return false;
}
