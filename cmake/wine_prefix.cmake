# Tests of the Windows build run under Wine in prefixes of the build's own, so they never touch
# the user's ~/.wine: the prefix the fixture test below makes once, and copies of it, one slot
# per test running at a time (scripts/wine-slot.sh), so that tests run side by side: two tests
# in one prefix would share its wineserver, and those that show windows end all of a prefix's
# processes before and after they run.
set(TOVIK_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)
# As many slots as half the cores, at least two and at most six (each a copy of about 700 MB).
cmake_host_system_information(RESULT tovik_cores QUERY NUMBER_OF_LOGICAL_CORES)
math(EXPR TOVIK_WINE_SLOTS "${tovik_cores} / 2")
if(TOVIK_WINE_SLOTS LESS 2)
    set(TOVIK_WINE_SLOTS 2)
elseif(TOVIK_WINE_SLOTS GREATER 6)
    set(TOVIK_WINE_SLOTS 6)
endif()
# What runs a test's command in a slot: COMMAND ${TOVIK_IN_WINE_SLOT} program-or-script ARGS...
set(TOVIK_IN_WINE_SLOT ${PROJECT_SOURCE_DIR}/scripts/wine-slot.sh)

if(NOT TEST wine_prefix)
    add_test(NAME wine_prefix COMMAND ${CMAKE_COMMAND} -E env WINEPREFIX=${TOVIK_WINEPREFIX}
             WINEDEBUG=-all ${PROJECT_SOURCE_DIR}/scripts/wine-prefix.sh)
    set_tests_properties(wine_prefix PROPERTIES FIXTURES_SETUP wine_prefix)
endif()

# A test whose command starts with ${TOVIK_IN_WINE_SLOT}: it needs the prefix made first.
function(tovik_under_wine test)
    set_tests_properties(${test} PROPERTIES FIXTURES_REQUIRED wine_prefix)
    set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT
                 TOVIK_WINE_BASE=${TOVIK_WINEPREFIX} TOVIK_WINE_SLOTS=${TOVIK_WINE_SLOTS}
                 WINEDEBUG=-all)
endfunction()
