#pragma once
// The threads that make and measure pages away from the window.
#include <functional>

namespace vora::visual {

// Runs job on a page worker. The workers belong to the application: when it is destroyed,
// it waits for the jobs still running and for the workers' threads to end whole. A process
// that never destroys its application waits for them in an exit handler made at the
// workers' first use: it runs before the handlers of what Qt made earlier (the fonts and
// images the jobs use), but after any handler made later, which may take what a job still
// uses (see WaitForPageJobs). A job that a newer one made useless may still run beside it.
// What the job reads was made before it started, as Qt's pool orders it; under the thread
// checker, which cannot see Qt's own locks, the order is said to it here.
void StartPageJob(std::function<void()> job);

// Returns once every page job given so far has ended and the threads that ran them have ended
// whole; later jobs run on new threads. A process calls it where what the jobs use is about
// to go: before it exits, when it ends without destroying its application (a test program).
void WaitForPageJobs();

// The name of the application's child that holds the workers. A program that loads the
// module, whose copy of these functions it cannot call, deletes that child once its event
// loop has ended: the deletion waits for the jobs and the threads, while the application
// and its fonts are still whole.
inline constexpr char kPageWorkersName[] = "vora.pageWorkers";

// From a page job: runs call on the application's thread, in the order handed, after what
// the job made before; nothing when there is no application. The call travels through a
// queue of ours under a lock the thread checker sees, not inside Qt's event.
void HandToInterface(std::function<void()> call);

}  // namespace vora::visual
