// Names of X requests, from Xlib's own error database, for saying where requests go.
#pragma once

#include <X11/Xlib.h>

#include <map>
#include <string>

namespace bench {

class RequestNames {
public:
    explicit RequestNames(Display* display);
    [[nodiscard]] std::string name(int major, int minor) const;

private:
    Display* display_;
    std::map<int, std::string> extensions_;  // major opcode -> extension name
};

}  // namespace bench
