#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/linux/portal_loader.hpp"

namespace {

namespace fs = std::filesystem;
using tovik::desktop::loadPortalRoute;
using tovik::desktop::portalModulePlaces;

TEST(PortalModulePlaces, InstalledUnderTheProgramsPrefixThenBesideIt) {
    struct Case {
        const char* program;
        std::vector<std::string> places;
    };
    const Case cases[] = {
        {"/usr/bin/tovik",
         {"/usr/bin/" TOVIK_PORTAL_MODULE_FROM_BINDIR "/tovik-portal.so",
          "/usr/bin/tovik-portal.so"}},
        {"/home/a/tovik/build/linux/tovik",
         {"/home/a/tovik/build/linux/" TOVIK_PORTAL_MODULE_FROM_BINDIR "/tovik-portal.so",
          "/home/a/tovik/build/linux/tovik-portal.so"}},
        {"/tovik", {"/" TOVIK_PORTAL_MODULE_FROM_BINDIR "/tovik-portal.so", "/tovik-portal.so"}},
        // Never relative to the current folder.
        {"tovik", {}},
        {"bin/tovik", {}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(portalModulePlaces(c.program), c.places) << c.program;
}

struct Loaded {
    bool route;
    std::string said;
};
Loaded loadFrom(const std::vector<std::string>& places) {
    ::testing::internal::CaptureStderr();
    const bool route = loadPortalRoute(places) != nullptr;
    return {route, ::testing::internal::GetCapturedStderr()};
}

class PortalLoader : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::path(::testing::TempDir()) /
                  ("portal_loader_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }
    [[nodiscard]] const fs::path& folder() const { return folder_; }

private:
    fs::path folder_;
};

TEST_F(PortalLoader, WithoutAModuleSaysSoInOneLineAndGivesNoRoute) {
    const std::string empty = (folder() / "empty.so").string();
    std::ofstream(empty).close();
    const std::string missing = (folder() / "missing.so").string();
    struct Case {
        std::vector<std::string> places;
        std::string said;
    };
    const Case cases[] = {
        {{missing, (folder() / "also-missing.so").string()},
         "tovik: the desktop portal's module is missing (" + missing +
             "): key events reach only X11 applications\n"},
        {{},
         "tovik: the desktop portal's module is missing (the program's folder is unknown): "
         "key events reach only X11 applications\n"},
        {{missing, TOVIK_NOT_PORTAL_MODULE},
         std::string("tovik: ") + TOVIK_NOT_PORTAL_MODULE +
             " is not the desktop portal's module: key events reach only X11 applications\n"},
    };
    for (const Case& c : cases) {
        const Loaded loaded = loadFrom(c.places);
        EXPECT_FALSE(loaded.route);
        EXPECT_EQ(loaded.said, c.said);
    }
    // The loader's reason, whatever the system words it as, on the one line.
    const Loaded unloadable = loadFrom({missing, empty});
    EXPECT_FALSE(unloadable.route);
    EXPECT_EQ(unloadable.said.rfind("tovik: the desktop portal's module does not load (", 0), 0U)
        << unloadable.said;
    EXPECT_NE(unloadable.said.find(empty), std::string::npos) << unloadable.said;
    EXPECT_EQ(unloadable.said.find('\n'), unloadable.said.size() - 1) << unloadable.said;
}

TEST_F(PortalLoader, TheModuleWithoutASessionBusGivesNoRouteSilently) {
    const std::string address = "unix:path=" + (folder() / "no-bus").string();
    ASSERT_EQ(::setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1), 0);
    const Loaded loaded = loadFrom({(folder() / "missing.so").string(), TOVIK_PORTAL_MODULE});
    EXPECT_FALSE(loaded.route);
    EXPECT_EQ(loaded.said, "");
}

}  // namespace
