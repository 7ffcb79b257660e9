// A program with what the hardening checks look for: a local buffer (stack protector) filled
// with text of a length known only at run time (a checked call under _FORTIFY_SOURCE).
#ifdef TOVIK_PROBE_WITHOUT_FORTIFY
#undef _FORTIFY_SOURCE  // as in a build without it: glibc reads it in its first header
#endif
#include <cstdio>
#include <span>

#ifdef TOVIK_PROBE_IMPORTS_DLL
int probeLibraryValue();
#else
static int probeLibraryValue() { return 0; }
#endif

int main(int argc, char** argv) {
    const std::span args(argv, static_cast<std::size_t>(argc));
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%s %zu", args.front(), args.size());
    std::puts(buffer);
    return probeLibraryValue();
}
