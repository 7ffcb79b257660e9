// The DLLs a Windows program imports, read with objdump, and whether they all come with
// Windows itself.
#pragma once

#include <string>
#include <vector>

namespace bench {

struct PeImports {
    bool read = false;  // false: no objdump could read the file
    double sizeKb = 0;
    std::vector<std::string> dlls;
    std::vector<std::string> notSystem;  // what a bare Windows would lack
};

PeImports readPeImports(const std::string& exe);

}  // namespace bench
