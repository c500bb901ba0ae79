#pragma once
// What a program says about itself for "/version".
#include <string>

struct ProgramVersion {
    std::string description;
    std::string version;
    std::string copyright;
};

// Description, "Version " and version, copyright, one per line; "(c)" and "(r)" become
// "©" and "®", and the copyright always ends with ".". Lines with nothing to say are left
// out.
std::string FormatVersionText(const ProgramVersion& info);

// The build's project version ("1.0.0").
std::string ProjectVersion();
