#include "platform/posix/FileSizeSignal.h"

#include <signal.h>

namespace vora::posix {

namespace {

void Ignore(int) {}

}  // namespace

void IgnoreFileSizeSignal() {
    struct sigaction action {};
    action.sa_handler = &Ignore;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(SIGXFSZ, &action, nullptr);
}

}  // namespace vora::posix
