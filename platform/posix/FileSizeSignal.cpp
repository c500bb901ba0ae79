#include "platform/posix/FileSizeSignal.h"

#include <signal.h>

namespace vora::posix {

namespace {

// The write that raised the signal returns EFBIG; there is nothing more to do here.
void NothingToDo(int) {}

}  // namespace

void CatchFileSizeSignal() {
    struct sigaction action {};
    action.sa_handler = &NothingToDo;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(SIGXFSZ, &action, nullptr);
}

}  // namespace vora::posix
