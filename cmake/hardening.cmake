# Hardened programs: on Linux PIE, full RELRO, a non-executable stack, the stack protector and,
# in optimised builds, _FORTIFY_SOURCE; on Windows (MinGW) ASLR with a high-entropy address
# space, DEP and Terminal Server awareness. tests/hardening reads the built binaries and fails when one of these is gone.
include(CheckPIESupported)

if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    check_pie_supported(LANGUAGES CXX)
    set(CMAKE_POSITION_INDEPENDENT_CODE ON)
    add_compile_options(-fstack-protector-strong)
    add_link_options(-Wl,-z,relro,-z,now -Wl,-z,noexecstack)
    # The glibc checks need optimisation, and they hide accesses from AddressSanitizer, which
    # checks more; a sanitized build goes without them.
    if(NOT TOVIK_SANITIZERS)
        set(optimised "$<CONFIG:Release,RelWithDebInfo,MinSizeRel>")
        add_compile_options("$<${optimised}:-U_FORTIFY_SOURCE>" "$<${optimised}:-D_FORTIFY_SOURCE=2>")
    endif()
elseif(MINGW)
    # Relocations are kept (--dynamicbase), so the loader can move the exe anywhere. Terminal
    # Server aware, as MSVC marks every program: without the mark, a Terminal Server (Remote
    # Desktop) host runs it under its compatibility shims for old per-machine programs.
    add_link_options(-Wl,--dynamicbase -Wl,--high-entropy-va -Wl,--nxcompat -Wl,--tsaware)
endif()
