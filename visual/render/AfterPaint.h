#pragma once
// Runs a job from the event loop, and when the widget is shown by then inside a widget that
// puts its pages after its paint (kPagesAfterPaintProperty), after the next paint of its
// window, so that what that paint shows is on the screen first: the event-log page waits
// behind the chart beside it. A window that paints nothing for kLongestWaitMs has the job
// run then.
#include <functional>

class QWidget;

namespace vora::visual {

// Set on a widget whose pages are made only after its window has painted (the composite
// view: its chart comes first).
inline constexpr char kPagesAfterPaintProperty[] = "vora-pages-after-paint";
inline constexpr int kLongestWaitMs = 250;

// The job belongs to the widget: it never runs once the widget is gone.
void RunAfterNextPaint(QWidget* widget, std::function<void()> job);

}  // namespace vora::visual
