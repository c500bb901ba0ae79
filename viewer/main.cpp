#include "platform/posix/FileSizeSignal.h"
#include "viewer/ViewerProgram.h"

int main(int argc, char** argv) {
    vora::posix::CatchFileSizeSignal();
    return RunViewer(argc, argv);
}
