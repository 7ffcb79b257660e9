#include "platform/linux/process_steps.hpp"

#include <fontconfig/fontconfig.h>
#include <malloc.h>

#include <clocale>

#include "platform/linux/end_signals.hpp"

namespace tovik::desktop {

void startProcess() {
    // The rest of the program speaks UTF-8 whatever the locale, and its character tables would
    // cost 128 KB for nothing.
    std::setlocale(LC_TIME, "");
    // A font's tables are large (800 KB a size for a Chinese face) and live only while the font
    // draws new glyphs. Fixed, the threshold keeps them mapped apart from the heap, so closing
    // the font gives the memory back; glibc would otherwise raise it after the first such free
    // and later tables would stay behind in the heap.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
}

int endProcess(int endSignal, int status) {
    // The painters gave their fonts back when the window went; now fontconfig's own tables can
    // go, so that the process ends with nothing left allocated.
    FcFini();
    if (endSignal == 0) return status;
    endBySignal(endSignal);
    return 128 + endSignal;
}

}  // namespace tovik::desktop
