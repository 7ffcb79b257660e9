// The program's terminate handler, linked as the program links it (with the C++ runtime built
// in), so that it stands in for the runtime's verbose one.
#include <gtest/gtest.h>

#include <csignal>
#include <exception>
#include <stdexcept>

namespace {

// Through a noexcept function, so that the runtime's terminate runs as for any escape.
void escape(const std::exception_ptr& escaping) noexcept { std::rethrow_exception(escaping); }

TEST(TerminateHandler, SaysWhatEscapedOnOneLineAndAborts) {
    EXPECT_EXIT(escape(std::make_exception_ptr(std::runtime_error("ppoll: Bad file descriptor"))),
                testing::KilledBySignal(SIGABRT),
                "^tovik: terminate called after throwing St13runtime_error: ppoll: Bad file "
                "descriptor\n$");
    EXPECT_EXIT(escape(std::make_exception_ptr(42)), testing::KilledBySignal(SIGABRT),
                "^tovik: terminate called after throwing i\n$");
    EXPECT_EXIT(std::terminate(), testing::KilledBySignal(SIGABRT),
                "^tovik: terminate called without an active exception\n$");
}

}  // namespace
