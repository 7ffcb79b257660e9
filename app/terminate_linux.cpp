// The handler the C++ runtime calls when an exception escapes, in place of its verbose one,
// whose demangler is the largest part of the runtime in the program (37 KB of code, and the
// pages around it). The same line, but with the type's name as the compiler spells it.
#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <typeinfo>

namespace {

void sayWhatEscaped() {
    const std::type_info* type = abi::__cxa_current_exception_type();
    if (type == nullptr) {
        std::fputs("tovik: terminate called without an active exception\n", stderr);
        return;
    }
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& escaped) {
        std::fprintf(stderr, "tovik: terminate called after throwing %s: %s\n", type->name(),
                     escaped.what());
    } catch (...) {
        std::fprintf(stderr, "tovik: terminate called after throwing %s\n", type->name());
    }
}

}  // namespace

// The runtime's default handler is this function: defining it here keeps the runtime's own,
// and the demangler it calls, out of the link.
namespace __gnu_cxx {  // NOLINT(bugprone-reserved-identifier,cert-dcl58-cpp)

void __verbose_terminate_handler() {  // NOLINT(bugprone-reserved-identifier)
    sayWhatEscaped();
    std::abort();
}

}  // namespace __gnu_cxx
