#include "viewer/ViewerProgram.h"

int main(int argc, char** argv) {
    return RunViewer(argc, argv);
}
