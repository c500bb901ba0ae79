#include <iostream>

#include "anonymizer/AnonymizerProgram.h"

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    return RunAnonymizer(arguments, std::cout, std::cerr);
}
