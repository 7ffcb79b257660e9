// Which X client a resource belongs to: the server gives each client a base and a mask for
// the ids it may create.
#pragma once

#include <X11/Xlib.h>

namespace bench {

XID resourceMask(Display* display);  // the same for every client of the server
XID resourceBase(Display* display);  // this connection's own
inline XID clientOf(Display* display, XID id) { return id & ~resourceMask(display); }

}  // namespace bench
