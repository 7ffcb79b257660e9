# What the MSVC build (the msvc preset, on Windows) needs that the others do not, in one place.
# Included before any target is made: the runtime choice applies to targets as they are made.
if(NOT MSVC)
    return()
endif()

# The static runtime, as the MinGW build links its own: tovik.exe then needs no
# VCRUNTIME140.dll beside it. Also for GoogleTest, whose CMake files predate this setting.
set(CMAKE_MSVC_RUNTIME_LIBRARY "MultiThreaded$<$<CONFIG:Debug>:Debug>")
set(CMAKE_POLICY_DEFAULT_CMP0091 NEW)

# The compiler's options reach C++ only: the resource compiler knows none of them.
add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:/W4;/WX;/utf-8;/permissive->")
# <windows.h> would otherwise define min and max as macros, which break std::min and std::max.
add_compile_definitions(NOMINMAX)
# The code uses the standard C library as the standard has it (std::fopen); MSVC's advice to
# use its own _s functions instead is a warning, which /WX would make an error.
add_compile_definitions(_CRT_SECURE_NO_WARNINGS)
# The program's manifest is the one its resources carry (app/tovik.manifest); one made by the
# linker as well would be a second manifest resource (CVT1100).
add_link_options(/MANIFEST:NO)
