#pragma once
// The threads that make and measure pages away from the window.
#include <functional>

namespace vora::visual {

// Runs job on a page worker. The workers belong to the application, whose end runs the jobs
// still given and joins the workers; a process that keeps its application to the end waits
// for them on its way out, before its exit handlers run. A job that a newer one made
// useless may still run beside it.
void StartPageJob(std::function<void()> job);

// From a page job: runs call on the application's thread, in the order handed, after what
// the job made before; nothing when there is no application. The call travels through a
// queue of ours under a lock the thread checker sees, not inside Qt's event.
void HandToInterface(std::function<void()> call);

}  // namespace vora::visual
