#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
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

void saveRestoreTokenQuietly(const fs::path& file, const std::string& token) {
    RestoreTokenFile(file).save(token);
}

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

// What the file and its folders are left as, and what load and save say on stderr.
struct Outcome {
    std::string token;
    std::string said;
};
Outcome loadFrom(const fs::path& file) {
    ::testing::internal::CaptureStderr();
    std::string token = RestoreTokenFile(file).load();
    return {token, ::testing::internal::GetCapturedStderr()};
}
std::string savedSaying(const fs::path& file, const std::string& token) {
    ::testing::internal::CaptureStderr();
    RestoreTokenFile(file).save(token);
    return ::testing::internal::GetCapturedStderr();
}
std::string contentOf(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(RestoreTokenTest, ATokenIsKeptForTheUserAloneInFoldersMadeForTheUserAlone) {
    const fs::path file = folder / "state" / "tovik" / "portal-restore-token";
    EXPECT_EQ(loadFrom(file).token, "");
    EXPECT_EQ(loadFrom(file).said, "");  // no token yet is no news
    EXPECT_EQ(savedSaying(file, "3f7a-token"), "");
    EXPECT_EQ(loadFrom(file).token, "3f7a-token");
    EXPECT_EQ(contentOf(file), "3f7a-token\n");
    EXPECT_EQ(modeOf(file), 0600U);
    EXPECT_EQ(modeOf(file.parent_path()), 0700U);
    EXPECT_EQ(modeOf(file.parent_path().parent_path()), 0700U);
    // Nothing left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator()),
              1);
}

TEST_F(RestoreTokenTest, ANewTokenReplacesTheOldAndAWiderModeIsNotKept) {
    const fs::path file = folder / "portal-restore-token";
    { std::ofstream(file) << "old\n"; }
    fs::permissions(file, fs::perms(0644));
    saveRestoreTokenQuietly(file, "new");
    EXPECT_EQ(loadFrom(file).token, "new");
    EXPECT_EQ(modeOf(file), 0600U);
}

TEST_F(RestoreTokenTest, AnEmptyTokenRemovesTheFile) {
    const fs::path file = folder / "portal-restore-token";
    saveRestoreTokenQuietly(file, "token");
    saveRestoreTokenQuietly(file, "");
    EXPECT_FALSE(fs::exists(file));
}

// Neither a symlink nor a link planted in the folder is written through: the token goes into a
// file of its own, renamed over the link itself, and the files they named keep their text.
TEST_F(RestoreTokenTest, NoFileIsWrittenThroughALinkPlantedBeforehand) {
    const fs::path victim = folder / "victim";
    { std::ofstream(victim) << "keep\n"; }
    const fs::path file = folder / "portal-restore-token";
    fs::create_symlink(victim, file);
    // Hard links at names a writer might pick for its temporary file.
    for (const char* suffix : {".part", ".new", ".tmp", "~"}) {
        fs::create_hard_link(victim, file.string() + suffix);
    }
    EXPECT_EQ(savedSaying(file, "token"), "");
    EXPECT_EQ(contentOf(victim), "keep\n");
    EXPECT_FALSE(fs::is_symlink(file));
    EXPECT_EQ(loadFrom(file).token, "token");
}

// Each path that cannot hold the token: one line naming the file, and the keypad goes on.
TEST_F(RestoreTokenTest, APathThatCannotHoldTheTokenIsOneLineAndNoThrow) {
    const fs::path blocker = folder / "file";
    { std::ofstream(blocker) << "x"; }
    const fs::path loop = folder / "loop";
    fs::create_symlink(loop, loop);
    const std::string longFolder = (folder / std::string(5000, 'x')).string();
    const fs::path longPath = fs::path(longFolder) / "tovik" / "portal-restore-token";
    const fs::path cases[] = {
        blocker / "tovik" / "portal-restore-token",
        loop / "tovik" / "portal-restore-token",
        longPath,
    };
    for (const fs::path& file : cases) {
        RestoreTokenFile token(file);
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(token.load(), "");
        token.save("token");
        token.save("token");
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(said.rfind("tovik: ", 0), 0U) << said;
        EXPECT_NE(said.find(" the desktop's restore token in " + file.string() + ": "),
                  std::string::npos)
            << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    }
}

// A file that is not a token the keypad wrote is not sent to the desktop: said once, naming it.
TEST_F(RestoreTokenTest, AFileThatIsNoTokenIsIgnoredNamingIt) {
    const fs::path elsewhere = folder / "elsewhere";
    { std::ofstream(elsewhere) << "secret line\n"; }
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        const char* reason;
    };
    const Case cases[] = {
        {"a symlink", [&](const fs::path& f) { fs::create_symlink(elsewhere, f); }, "symlink"},
        {"a folder", [](const fs::path& f) { fs::create_directory(f); }, "not a regular file"},
        {"a fifo", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); },
         "not a regular file"},
        {"10 MB", [](const fs::path& f) { std::ofstream(f) << std::string(10U << 20U, 'a'); },
         "larger than a token"},
        {"invalid UTF-8", [](const fs::path& f) { std::ofstream(f) << "tok\xC3\x28n\n"; },
         "not UTF-8"},
        {"an overlong form", [](const fs::path& f) { std::ofstream(f) << "\xC0\xAF\n"; },
         "not UTF-8"},
        {"a NUL", [](const fs::path& f) { std::ofstream(f) << std::string("to\0ken\n", 7); },
         "not UTF-8"},
    };
    for (const Case& c : cases) {
        const fs::path file = folder / "portal-restore-token";
        c.make(file);
        const Outcome outcome = loadFrom(file);
        EXPECT_EQ(outcome.token, "") << c.what;
        EXPECT_EQ(outcome.said.rfind(
                      "tovik: ignoring the desktop's restore token in " + file.string() + ": ", 0),
                  0U)
            << c.what << ": " << outcome.said;
        EXPECT_NE(outcome.said.find(c.reason), std::string::npos) << c.what << ": " << outcome.said;
        EXPECT_EQ(std::count(outcome.said.begin(), outcome.said.end(), '\n'), 1) << c.what;
        fs::remove_all(file);
    }
}

TEST_F(RestoreTokenTest, AnotherUsersFileIsIgnored) {
    if (::geteuid() != 0) GTEST_SKIP() << "giving a file to another user takes root";
    const fs::path file = folder / "portal-restore-token";
    { std::ofstream(file) << "planted\n"; }
    ASSERT_EQ(::chown(file.c_str(), 65534, 65534), 0);
    const Outcome outcome = loadFrom(file);
    EXPECT_EQ(outcome.token, "");
    EXPECT_EQ(outcome.said, "tovik: ignoring the desktop's restore token in " + file.string() +
                                ": the file is another user's\n");
}

TEST_F(RestoreTokenTest, ATokenOfUtf8TextIsReadUpToItsLineEnd) {
    const fs::path file = folder / "portal-restore-token";
    { std::ofstream(file) << "t\xC3\xB6ken-\xF0\x9F\x94\x91\nsecond line\n"; }
    const Outcome outcome = loadFrom(file);
    EXPECT_EQ(outcome.token, "t\xC3\xB6ken-\xF0\x9F\x94\x91");
    EXPECT_EQ(outcome.said, "");
}

}  // namespace
}  // namespace tovik::desktop
