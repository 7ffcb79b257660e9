// UTF-8, the program's text, to and from UTF-16, the text of the wide Windows functions.
#pragma once

#include <string>
#include <string_view>

namespace tovik::win32 {

std::wstring widen(std::string_view utf8);
std::string narrow(std::wstring_view utf16);

}  // namespace tovik::win32
