// Xlib keeps the base and the mask in its private display record; this file alone sees it,
// since that header's macros clash with the standard library's.
#include "client_ids.hpp"

#include <X11/Xlibint.h>

namespace bench {

XID resourceMask(Display* display) { return display->resource_mask; }
XID resourceBase(Display* display) { return display->resource_base; }

}  // namespace bench
