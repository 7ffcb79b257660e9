/*
 * Stands in for the system's keyboard and window calls by writing each one down as text before
 * answering it, acting calls in one list and questions in another. The answers come from fields a
 * test may set: the foreground window leads to its thread, the thread to the layout's handle, and
 * only that handle gets characters or keys out of the layout. A wrong value passed along that
 * chain gets 0 or -1, not a plausible reply. Tests compare the texts verbatim, so a changed
 * pattern here means changed expectations there.
 */
#include "backends/win32/recording_user32.hpp"

#include <cstdio>

namespace tovik::testing {
namespace {

using win32::Hwnd;

// The arguments pass through C varargs, so each must fit its specifier; the callers widen handles
// and pointer-sized values to long long for that. Text past 159 characters is cut without notice.
template <typename... Args>
std::string format(const char* pattern, Args... args) {
    char text[160];
    std::snprintf(text, sizeof text, pattern, args...);
    return text;
}

// Going through intptr_t keeps the sign: an all-ones handle prints as -1, as the stay-on-top test
// expects.
long long signedHandle(Hwnd h) { return static_cast<long long>(static_cast<std::intptr_t>(h)); }

FakeLayout makeUsLayout() {
    FakeLayout us{0x04090409, {}, {}};
    for (char16_t letter = u'a'; letter <= u'z'; ++letter) {
        // A letter's key code is its capital's: "a" gives 0x41, with no Shift bit, so the plain
        // key types the small letter.
        const auto key = static_cast<std::int16_t>(letter - u'a' + 'A');
        us.keyScans[letter] = key;
        us.characters[static_cast<std::uint32_t>(key)] = static_cast<std::uint32_t>(key);
    }
    // The high byte is the Shift state, the low byte the key: 0x139 for "(" is Shift with 0x39,
    // the 9 key.
    us.keyScans.insert({{u'(', 0x139},
                        {u')', 0x130},
                        {u'^', 0x136},
                        {u'-', 0xBD},
                        {u'/', 0xBF},
                        {u'=', 0xBB},
                        {u'.', 0xBE},
                        {u'*', 0x138},
                        {u'+', 0x1BB}});
    // 0x6E, the keypad's decimal, stands only in this table. VkKeyScanExW therefore finds "." on
    // 0xBE, and ToUnicodeEx finds nothing for 0x6E.
    us.characters.insert({{0x30, '0'},
                          {0x36, '6'},
                          {0x39, '9'},
                          {0xBD, '-'},
                          {0xBF, '/'},
                          {0xBB, '='},
                          {0xBE, '.'},
                          {0x6E, '.'}});
    return us;
}

}  // namespace

// Built at the first call, so constants in other files can copy it during their own
// initialisation, and it stays in place for the recorders that point to it.
const FakeLayout& usLayout() {
    static const FakeLayout us = makeUsLayout();
    return us;
}

void RecordingUser32::keybd_event(VirtualKey vk, std::uint8_t scan, std::uint32_t flags,
                                  std::uintptr_t extra) {
    calls.push_back(format("keybd_event(0x%02X, %u, %u, %llu)", vk, scan, flags,
                           static_cast<unsigned long long>(extra)));
}

std::uint32_t RecordingUser32::SendInput(std::span<const win32::KeyInput> inputs) {
    std::string call = "SendInput(";
    for (const win32::KeyInput& input : inputs) {
        // A bracket at the end means no input has been written yet. A whole batch stays one
        // record, so tests can tell one call with two inputs from two calls.
        if (call.back() != '(') call += ", ";
        call += format("{0x%02X, 0x%04X, %u}", input.vk, input.scan, input.flags);
    }
    calls.push_back(call + ")");
    return static_cast<std::uint32_t>(inputs.size());
}

Hwnd RecordingUser32::GetForegroundWindow() {
    lookups.emplace_back("GetForegroundWindow()");
    return foreground;
}

std::uint32_t RecordingUser32::GetWindowThreadProcessId(Hwnd window) {
    lookups.push_back(format("GetWindowThreadProcessId(%lld)", signedHandle(window)));
    return window == foreground ? foregroundThread : 0;
}

win32::Hkl RecordingUser32::GetKeyboardLayout(std::uint32_t thread) {
    lookups.push_back(format("GetKeyboardLayout(%u)", thread));
    return thread == foregroundThread ? layout->handle : 0;
}

std::int16_t RecordingUser32::VkKeyScanExW(char16_t character, win32::Hkl hkl) {
    lookups.push_back(format("VkKeyScanExW(0x%02X, 0x%08llX)", static_cast<unsigned>(character),
                             static_cast<unsigned long long>(hkl)));
    const auto it = layout->keyScans.find(character);
    // The handle and the find result are both checked before the iterator is read; -1 is also what
    // Windows gives for a character no key types.
    if (hkl != layout->handle || it == layout->keyScans.end()) return -1;
    return it->second;
}

std::uint32_t RecordingUser32::MapVirtualKeyExW(std::uint32_t code, std::uint32_t mapType,
                                                win32::Hkl hkl) {
    lookups.push_back(format("MapVirtualKeyExW(0x%02X, %u, 0x%08llX)", code, mapType,
                             static_cast<unsigned long long>(hkl)));
    const auto it = layout->characters.find(code);
    // The entry is returned whole, dead-key bit included: German 0xDC gives 0x8000005E.
    return hkl == layout->handle && mapType == win32::user32::MapVkToChar &&
                   it != layout->characters.end()
               ? it->second
               : 0;
}

int RecordingUser32::ToUnicodeEx(std::uint32_t vk, std::span<const std::uint8_t, 256> keyState,
                                 std::span<char16_t> buffer, std::uint32_t flags, win32::Hkl hkl) {
    // Only the general Shift entry, 0x10, counts. A state that marks just the left Shift, 0xA0,
    // reads as unshifted, and Ctrl and Alt are ignored.
    const bool shifted = (keyState[0x10] & win32::user32::KeyDown) != 0;
    lookups.push_back(format("ToUnicodeEx(0x%02X, %s, %u, 0x%08llX)", vk, shifted ? "Shift" : "-",
                             flags, static_cast<unsigned long long>(hkl)));
    if (hkl != layout->handle) return 0;
    const auto key = layout->characters.find(vk);
    // This must come before the search: the German "^" also has a keyScans entry, 0xDC, which
    // would otherwise be returned as an ordinary character. Nothing is written to the buffer for a
    // dead key.
    if (key != layout->characters.end() && (key->second & kDeadKey) != 0) return -1;
    const auto wanted = static_cast<std::int16_t>(vk | (shifted ? 0x100U : 0U));
    // The map runs in character order, so the lowest character wins where two share a key. The
    // German table has "(" and the inherited "*" both at 0x138, and Shift with 8 gives "(". AltGr
    // entries such as 0x638 never match, as wanted holds no state but Shift.
    for (const auto& [character, scan] : layout->keyScans) {
        if (scan == wanted) {
            buffer[0] = character;
            return 1;
        }
    }
    return 0;
}

std::int32_t RecordingUser32::GetWindowLongA(Hwnd window, int index) {
    calls.push_back(format("GetWindowLongA(%lld, %d)", signedHandle(window), index));
    // The index is recorded but doesn't choose the answer: every index reads the same field.
    return exStyle;
}

std::int32_t RecordingUser32::SetWindowLongA(Hwnd window, int index, std::int32_t value) {
    calls.push_back(format("SetWindowLongA(%lld, %d, 0x%08X)", signedHandle(window), index,
                           static_cast<unsigned>(value)));
    const std::int32_t previous = exStyle;
    // The new style is kept so that a later read sees it, which lets successive read-and-write
    // pairs build on each other.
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

// Returns at once, so a caption press in a test doesn't enter the modal move loop that the real
// call would run.
std::intptr_t RecordingUser32::SendMessageA(Hwnd window, std::uint32_t message,
                                            std::uintptr_t wParam, std::intptr_t lParam) {
    calls.push_back(format("SendMessageA(%lld, 0x%X, %llu, %lld)", signedHandle(window), message,
                           static_cast<unsigned long long>(wParam),
                           static_cast<long long>(lParam)));
    return 0;
}

}  // namespace tovik::testing
