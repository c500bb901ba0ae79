#pragma once
// The threads that make and measure pages away from the window.
class QThreadPool;

namespace vora::visual {

// The pool belongs to the application, whose end waits for the jobs still running; a
// process that keeps its application to the end waits for them on its way out, before its
// exit handlers run. A job that a newer one made useless may still run beside it.
QThreadPool& PageWorkers();

}  // namespace vora::visual
