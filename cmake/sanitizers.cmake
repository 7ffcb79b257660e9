# Sanitized builds: TOVIK_SANITIZERS names the sanitizers for every target of the build, e.g.
# "address,undefined" (the linux-asan preset). The first error ends the program, so a test
# fails at the fault instead of running on with a corrupted heap.
set(TOVIK_SANITIZERS "" CACHE STRING "Sanitizers for every target, as -fsanitize= takes them")

if(TOVIK_SANITIZERS)
    if(MSVC OR CMAKE_CROSSCOMPILING)
        message(FATAL_ERROR "TOVIK_SANITIZERS is for native GCC or Clang builds")
    endif()
    add_compile_options(-fsanitize=${TOVIK_SANITIZERS} -fno-sanitize-recover=all
                        -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${TOVIK_SANITIZERS})
endif()
