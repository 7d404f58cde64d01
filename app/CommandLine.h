#pragma once
#include <string>
#include "app/AppOptions.h"

// Parses the command line. On bad arguments it fills `message` with the
// reason and the usage text and returns exit status 2; on --help, the usage
// and status 0; otherwise -1 (go on).
class CommandLine {
public:
    static int Parse(int argc, char** argv, AppOptions& options, std::string& message);
};
