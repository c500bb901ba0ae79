#pragma once
// The threads that make and measure pages away from the window.
#include <functional>

namespace vora::visual {

// Runs job on a page worker. The workers belong to the application, whose end waits for the
// jobs still running and for the workers' threads to end whole; a process that keeps its
// application to the end waits for them on its way out, before its exit handlers run. A job
// that a newer one made useless may still run beside it. What the job reads was made before it started, as Qt's pool
// orders it; under the thread checker, which cannot see Qt's own locks, the order is said
// to it here.
void StartPageJob(std::function<void()> job);

// Returns once every page job given so far has ended. For a process that ends without ending
// its application (a test program): the exit handlers that go before the workers' own may
// take what a job still running uses.
void WaitForPageJobs();

// From a page job: runs call on the application's thread, in the order handed, after what
// the job made before; nothing when there is no application. The call travels through a
// queue of ours under a lock the thread checker sees, not inside Qt's event.
void HandToInterface(std::function<void()> call);

}  // namespace vora::visual
