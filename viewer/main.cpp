#include "platform/posix/FileSizeSignal.h"
#include "platform/posix/TemporaryFileSweep.h"
#include "viewer/ViewerProgram.h"

int main(int argc, char** argv) {
    vora::posix::CatchFileSizeSignal();
    const int code = RunViewer(argc, argv);
    // A signal that ended the viewer in order ends the process too, now that all is done.
    if (const int signal = vora::posix::DeferredEndSignal()) {
        vora::posix::EndBySignal(signal);
    }
    return code;
}
