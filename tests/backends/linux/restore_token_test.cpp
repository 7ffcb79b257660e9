/*
 * Checks where the portal's restore token is kept and how it is saved, loaded, replaced and
 * removed. The path test changes environment variables through a guard that puts them back, while
 * the others pass explicit paths inside a temporary folder made anew for each test. File modes are
 * read back from the file system, so the tests see what is really on disk.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/linux/restore_token.hpp"

namespace tovik::desktop {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable for one test, and puts the old value back.
class ScopedEnvironment {
public:
    // A null value unsets the variable. The old value is copied into a string first, because the
    // pointer from getenv may no longer hold it once setenv has run.
    ScopedEnvironment(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    // A variable that was set but empty comes back empty, and one that was unset is unset again;
    // the optional keeps the two apart.
    ~ScopedEnvironment() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    // A copy would put the old value back a second time, perhaps over a newer one.
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the guard; the string literals used here
    // do.
    const char* name_;
    std::optional<std::string> old_;
};

unsigned modeOf(const fs::path& path) {
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
    // The mask drops the file type bits that st_mode also carries and leaves the permissions.
    return status.st_mode & 0777U;
}

struct RestoreTokenTest : ::testing::Test {
    fs::path folder;
    void SetUp() override {
        // mkdtemp writes the folder's final name over the X's, so it needs a writable string, and
        // folder can be set only afterwards.
        std::string pattern = (fs::temp_directory_path() / "tovik-token-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override { fs::remove_all(folder); }
};

TEST_F(RestoreTokenTest, TheFileIsUnderTheStateHomeElseUnderHome) {
    struct Case {
        const char* stateHome;
        const char* home;
        fs::path expected;
    };
    // A relative or empty state home counts as unset and falls back to the home folder. With
    // neither variable set the path is empty.
    const Case cases[] = {
        {"/state", "/home/u", "/state/tovik/portal-restore-token"},
        {nullptr, "/home/u", "/home/u/.local/state/tovik/portal-restore-token"},
        {"relative", "/home/u", "/home/u/.local/state/tovik/portal-restore-token"},
        {"", "/home/u", "/home/u/.local/state/tovik/portal-restore-token"},
        {nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        const ScopedEnvironment state("XDG_STATE_HOME", c.stateHome);
        const ScopedEnvironment home("HOME", c.home);
        EXPECT_EQ(restoreTokenPath(), c.expected)
            << (c.stateHome != nullptr ? c.stateHome : "(unset)");
    }
}

TEST_F(RestoreTokenTest, ATokenIsKeptForTheUserAloneInFoldersMadeForTheUserAlone) {
    // Neither "state" nor "tovik" exists yet, so saving has to create both, and the modes of both
    // are checked below.
    const fs::path file = folder / "state" / "tovik" / "portal-restore-token";
    // A missing file loads as an empty token, not as an error.
    EXPECT_EQ(loadRestoreToken(file), "");
    saveRestoreToken(file, "3f7a-token");
    EXPECT_EQ(loadRestoreToken(file), "3f7a-token");
    EXPECT_EQ(modeOf(file), 0600U);
    EXPECT_EQ(modeOf(file.parent_path()), 0700U);
    EXPECT_EQ(modeOf(file.parent_path().parent_path()), 0700U);
    EXPECT_FALSE(fs::exists(file.string() + ".part"));
}

TEST_F(RestoreTokenTest, ANewTokenReplacesTheOldAndAWiderModeIsNotKept) {
    const fs::path file = folder / "portal-restore-token";
    { std::ofstream(file) << "old\n"; }
    // Starts from a file others can read, so the 0600 below can't be a mode it already had.
    fs::permissions(file, fs::perms(0644));
    saveRestoreToken(file, "new");
    EXPECT_EQ(loadRestoreToken(file), "new");
    EXPECT_EQ(modeOf(file), 0600U);
}

TEST_F(RestoreTokenTest, AnEmptyTokenRemovesTheFile) {
    const fs::path file = folder / "portal-restore-token";
    saveRestoreToken(file, "token");
    saveRestoreToken(file, "");
    EXPECT_FALSE(fs::exists(file));
}

TEST_F(RestoreTokenTest, AFolderThatCannotBeMadeIsSaidAndNothingIsWritten) {
    // A plain file stands where a folder is needed, so creating anything below it fails whatever
    // the user's rights.
    const fs::path blocker = folder / "file";
    { std::ofstream(blocker) << "x"; }
    const fs::path file = blocker / "tovik" / "portal-restore-token";
    ::testing::internal::CaptureStderr();
    saveRestoreToken(file, "token");
    const std::string said = ::testing::internal::GetCapturedStderr();
    // Only the start of the message is compared; whatever follows the path is left open.
    EXPECT_NE(said.find("tovik: cannot keep the desktop's restore token in " + file.string()),
              std::string::npos)
        << said;
    EXPECT_EQ(loadRestoreToken(file), "");
}

}  // namespace
}  // namespace tovik::desktop
