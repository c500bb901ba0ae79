#include "platform/posix/FileSizeSignal.h"
#include "viewer/ViewerProgram.h"

int main(int argc, char** argv) {
    vora::posix::IgnoreFileSizeSignal();
    return RunViewer(argc, argv);
}
