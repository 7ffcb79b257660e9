/*
 * Stands in for user32 by writing each call as one line of text and appending it to calls, so a
 * test can compare both order and arguments. No window is touched: the results are fixed, except
 * that the two window-long methods share exStyle, where a value set is the value read next.
 */
#include "win32/recording_user32.hpp"

#include <cstdio>

namespace tovik::testing {
namespace {

using win32::Hwnd;

// The arguments pass through C varargs, so each must match its conversion in the pattern; text
// past 159 characters would be cut off.
template <typename... Args>
std::string format(const char* pattern, Args... args) {
    char text[160];
    std::snprintf(text, sizeof text, pattern, args...);
    return text;
}

// Going through the signed type prints a handle with all bits set as -1, the way user32's special
// insert-after handles are written.
long long signedHandle(Hwnd h) { return static_cast<long long>(static_cast<std::intptr_t>(h)); }

}  // namespace

void RecordingUser32::keybd_event(VirtualKey vk, std::uint8_t scan, std::uint32_t flags,
                                  std::uintptr_t extra) {
    calls.push_back(format("keybd_event(0x%02X, %u, %u, %llu)", vk, scan, flags,
                           static_cast<unsigned long long>(extra)));
}

// Neither window nor index selects the value: both only show in the recorded line.
std::int32_t RecordingUser32::GetWindowLongA(Hwnd window, int index) {
    calls.push_back(format("GetWindowLongA(%lld, %d)", signedHandle(window), index));
    return exStyle;
}

std::int32_t RecordingUser32::SetWindowLongA(Hwnd window, int index, std::int32_t value) {
    calls.push_back(format("SetWindowLongA(%lld, %d, 0x%08X)", signedHandle(window), index,
                           static_cast<unsigned>(value)));
    // Saved before the overwrite because the caller gets the old value, as from user32: with
    // exStyle 0, setting 0x80000 returns 0 and the next read gives 0x80000.
    const std::int32_t previous = exStyle;
    exStyle = value;
    return previous;
}

bool RecordingUser32::SetLayeredWindowAttributes(Hwnd window, Colour key, std::uint8_t alpha,
                                                 std::uint32_t flags) {
    calls.push_back(format("SetLayeredWindowAttributes(%lld, 0x%06X, %u, %u)", signedHandle(window),
                           key, alpha, flags));
    return true;
}

bool RecordingUser32::SetWindowPos(Hwnd window, Hwnd insertAfter, int x, int y, int width,
                                   int height, std::uint32_t flags) {
    calls.push_back(format("SetWindowPos(%lld, %lld, %d, %d, %d, %d, 0x%02X)", signedHandle(window),
                           signedHandle(insertAfter), x, y, width, height, flags));
    return true;
}

bool RecordingUser32::ReleaseCapture() {
    calls.emplace_back("ReleaseCapture()");
    return true;
}

std::intptr_t RecordingUser32::SendMessageA(Hwnd window, std::uint32_t message,
                                            std::uintptr_t wParam, std::intptr_t lParam) {
    calls.push_back(format("SendMessageA(%lld, 0x%X, %llu, %lld)", signedHandle(window), message,
                           static_cast<unsigned long long>(wParam),
                           static_cast<long long>(lParam)));
    return 0;
}

}  // namespace tovik::testing
