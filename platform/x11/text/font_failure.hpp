// Why no font could be had for the captions, said as what failed and the system's reason: a
// font that is installed but cannot be read (too many open files, too little memory) is not
// the same fault as no font at all.
#pragma once

#include <fontconfig/fontconfig.h>

#include <string>

namespace tovik::x11 {

// fontconfig matched no font.
std::string noMatchReason();

// Xft could not open the font fontconfig matched.
std::string openFailureReason(FcPattern* match);

}  // namespace tovik::x11
