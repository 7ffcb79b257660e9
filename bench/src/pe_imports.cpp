/*
 * Runs objdump on a Windows executable, picks the imported DLL names out of its text output and
 * sorts out those that are not on a fixed list of system DLLs. The result starts with read as
 * false, and the early returns leave it so; it turns true only at the end.
 */
#include "pe_imports.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <string_view>

#include "process.hpp"

namespace bench {

namespace {

constexpr std::array<std::string_view, 22> kSystemDlls{
    "kernel32.dll", "user32.dll",   "gdi32.dll",    "advapi32.dll", "shell32.dll",  "ole32.dll",
    "oleaut32.dll", "comctl32.dll", "comdlg32.dll", "msvcrt.dll",   "ucrtbase.dll", "ntdll.dll",
    "ws2_32.dll",   "winmm.dll",    "imm32.dll",    "uxtheme.dll",  "dwmapi.dll",   "version.dll",
    "shlwapi.dll",  "msimg32.dll",  "shcore.dll",   "gdiplus.dll"};

// Takes its own copy to lower the case, since import tables spell names freely: "KERNEL32.dll"
// matches "kernel32.dll", while the caller's lists keep the original spelling.
bool isSystem(std::string dll) {
    std::transform(dll.begin(), dll.end(), dll.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (dll.starts_with("api-ms-win-")) return true;
    return std::find(kSystemDlls.begin(), kSystemDlls.end(), dll) != kSystemDlls.end();
}

}  // namespace

PeImports readPeImports(const std::string& exe) {
    PeImports imports;
    std::error_code ec;
    imports.sizeKb = static_cast<double>(std::filesystem::file_size(exe, ec)) / 1024.0;
    std::string objdump = findOnPath("x86_64-w64-mingw32-objdump");
    if (objdump.empty()) objdump = findOnPath("objdump");
    if (objdump.empty() || ec) return imports;
    const std::string command = objdump + " -p '" + exe + "' 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return imports;
    constexpr std::string_view kTag = "DLL Name: ";
    char line[512];
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
        const std::string_view text(line);
        const std::size_t at = text.find(kTag);
        if (at == std::string_view::npos) continue;
        // The name runs to the end of the line, so the newline that fgets keeps has to be trimmed
        // or no name would match the list.
        std::string dll(text.substr(at + kTag.size()));
        while (!dll.empty() && std::isspace(static_cast<unsigned char>(dll.back()))) dll.pop_back();
        imports.dlls.push_back(dll);
        if (!isSystem(dll)) imports.notSystem.push_back(dll);
    }
    // pclose stands first so that it runs whatever was found; behind the && it could be skipped
    // and leave the pipe open.
    imports.read = pclose(pipe) == 0 && !imports.dlls.empty();
    return imports;
}

}  // namespace bench
