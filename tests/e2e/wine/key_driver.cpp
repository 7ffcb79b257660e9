// Types every key of the keypad through the real keybd_event into the focused receiver window
// and checks, key by key, that the receiver got exactly the key's events and characters.
//
//   tovik_key_driver.exe RECEIVER-LOG [--text]
//
// With --text only the characters are checked: on another layout than US the keys differ.
//
// Run it only once the receiver holds the focus. After each key it taps a marker key that no
// key of the keypad sends; the input queue keeps the order of the calls, so everything the
// receiver logs before the marker belongs to that key, and nothing of it can come later.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
// <shellapi.h> needs <windows.h> first.
#include <shellapi.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <thread>

#include "e2e/wine/key_check.hpp"
#include "keys/key_dispatch.hpp"
#include "keys/keystrokes.hpp"
#include "platform/win32/keyboard/native_keyboard.hpp"
#include "platform/win32/user32_calls.hpp"
#include "support/patience.hpp"

namespace tovik::testing {
namespace {

constexpr VirtualKey kMarker = 0x87;  // VK_F24
const auto kMarkerWait = patience();
constexpr auto kPollInterval = std::chrono::milliseconds(5);

using Kind = LogLine::Kind;

bool isMarkerUp(const LogLine& line) { return line.kind == Kind::KeyUp && line.value == kMarker; }

// Polls the log until the marker's key-up shows behind `from`; gives the log then, or nothing
// when it does not come in time.
std::optional<std::vector<LogLine>> waitForMarker(const std::filesystem::path& log,
                                                  std::size_t from, std::size_t& markerUp) {
    const auto deadline = std::chrono::steady_clock::now() + kMarkerWait;
    do {
        std::vector<LogLine> lines = readLog(log);
        for (std::size_t i = from; i < lines.size(); ++i) {
            if (isMarkerUp(lines[i])) {
                markerUp = i;
                return lines;
            }
        }
        std::this_thread::sleep_for(kPollInterval);
    } while (std::chrono::steady_clock::now() < deadline);
    return std::nullopt;
}

void printLines(std::span<const LogLine> lines) {
    for (const LogLine& line : lines) std::printf("      | %s\n", line.raw.c_str());
}

// Tells apart why a marker did not show: a log on disk longer than what was read of it, a
// receiver whose thread is held elsewhere (it does not answer a message sent to its window), or
// a receiver that waits for messages while the key sits in its queue unseen (the marker comes
// once the message it answered has woken it).
void reportWhyNoMarker(const std::filesystem::path& log, std::span<const LogLine> read,
                       std::size_t from) {
    std::size_t bytesRead = 0;
    for (const LogLine& line : read) bytesRead += line.raw.size() + 1;
    std::error_code error;
    const auto onDisk = std::filesystem::file_size(log, error);
    if (error) {
        std::printf("    the log's size cannot be read: %s\n", error.message().c_str());
    } else {
        std::printf("    the log holds %llu bytes, the lines read %zu\n",
                    static_cast<unsigned long long>(onDisk), bytesRead);
    }
    HWND receiver = FindWindowW(L"TovikReceiver", L"Tovik receiver");
    DWORD_PTR ignored = 0;
    const auto bound = static_cast<UINT>(std::chrono::milliseconds(kMarkerWait).count());
    if (receiver == nullptr ||
        SendMessageTimeoutW(receiver, WM_NULL, 0, 0, SMTO_NORMAL, bound, &ignored) == 0) {
        std::printf("    the receiver did not answer a message in %lld s\n",
                    static_cast<long long>(kMarkerWait.count()));
        return;
    }
    std::size_t markerUp = 0;
    const bool woken = waitForMarker(log, from, markerUp).has_value();
    std::printf("    the receiver answered a message; the marker came %s\n",
                woken ? "then" : "neither then");
}

std::string nameOf(const ExpectedKey& key) {
    return key.group + " " + std::to_string(key.index) + " \"" + key.caption + "\"";
}

bool receiverHoldsFocus(const char* when) {
    HWND receiver = FindWindowW(L"TovikReceiver", L"Tovik receiver");
    if (receiver == nullptr) {
        std::printf("FAIL %s: no receiver window\n", when);
        return false;
    }
    if (GetForegroundWindow() != receiver) {
        std::printf("FAIL %s: the receiver is not the foreground window\n", when);
        return false;
    }
    return true;
}

int run(const std::filesystem::path& log, bool textOnly) {
    if (!receiverHoldsFocus("before the first key")) return 1;
    win32::Win32User32 user32;
    win32::Win32Keyboard keyboard(user32);
    std::size_t from = readLog(log).size();
    int failed = 0;
    for (const ExpectedKey& key : expectedKeys()) {
        clickKey(keyboard, groupNamed(key.group).value(), static_cast<std::int16_t>(key.index));
        tap(keyboard, kMarker);
        std::size_t markerUp = 0;
        const auto lines = waitForMarker(log, from, markerUp);
        if (!lines) {
            const auto late = readLog(log);
            std::printf("FAIL %s: the marker key did not reach the receiver in %lld s; it got:\n",
                        nameOf(key).c_str(), static_cast<long long>(kMarkerWait.count()));
            printLines(std::span(late).subspan(std::min(from, late.size())));
            receiverHoldsFocus("when the marker key did not come");
            reportWhyNoMarker(log, late, from);
            return 1;
        }
        // The marker's key-down comes right before its key-up; the key's own lines before that.
        std::span<const LogLine> received = std::span(*lines).subspan(from, markerUp - from);
        std::vector<std::string> problems;
        if (received.empty() || received.back().kind != Kind::KeyDown ||
            received.back().value != kMarker) {
            problems.emplace_back("the marker key's down did not come right before its up");
        } else {
            received = received.first(received.size() - 1);
            problems = textOnly ? checkText(key, received) : checkKey(key, received);
        }
        if (!problems.empty()) {
            ++failed;
            std::printf("FAIL %s:\n", nameOf(key).c_str());
            for (const std::string& problem : problems) std::printf("    %s\n", problem.c_str());
            std::printf("    the receiver logged:\n");
            printLines(received);
        }
        from = markerUp + 1;
    }
    if (!receiverHoldsFocus("after the last key")) return 1;
    if (failed > 0) {
        std::printf("%d of %zu keys did not arrive as expected\n", failed, expectedKeys().size());
        return 1;
    }
    std::printf("all %zu keys arrived at the receiver %s\n", expectedKeys().size(),
                textOnly ? "with the expected characters" : "exactly as expected");
    return 0;
}

}  // namespace
}  // namespace tovik::testing

int main() {
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    const bool textOnly = argv != nullptr && argc == 3 && std::wstring_view(argv[2]) == L"--text";
    if (argv == nullptr || (argc != 2 && !textOnly)) {
        std::fprintf(stderr, "usage: tovik_key_driver.exe RECEIVER-LOG [--text]\n");
        return 2;
    }
    const std::filesystem::path log(argv[1]);
    LocalFree(argv);
    const int status = tovik::testing::run(log, textOnly);
    std::fflush(stdout);
    return status;
}
