/*
 * Warns on stderr once per object and drops each later report.
 */
#include "platform/linux/numlock_warning.hpp"

#include <cstdio>

namespace tovik::desktop {

void NumLockWarning::tell(std::string_view why) {
    if (told_) return;
    told_ = true;
    // The view need not end in a null character, so its length is passed along.
    std::fprintf(stderr,
                 "tovik: %.*s, so keypad digits go out on the layout's keypad keys and type digits "
                 "only while NumLock is on\n",
                 static_cast<int>(why.size()), why.data());
}

}  // namespace tovik::desktop
