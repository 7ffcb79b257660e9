# Tests of the Windows build run under Wine in a prefix of the build's own, made once by the
# fixture test below, so they never touch the user's ~/.wine.
set(TOVIK_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)

if(NOT TEST wine_prefix)
    add_test(NAME wine_prefix COMMAND ${CMAKE_COMMAND} -E env WINEPREFIX=${TOVIK_WINEPREFIX}
             WINEDEBUG=-all ${PROJECT_SOURCE_DIR}/scripts/wine-prefix.sh)
    set_tests_properties(wine_prefix PROPERTIES FIXTURES_SETUP wine_prefix)
endif()

# One test at a time in the prefix: the tests that show windows end all of the prefix's
# processes (wineserver -k) before and after they run, which would kill a neighbour's.
function(tovik_under_wine test)
    set_tests_properties(${test} PROPERTIES
        FIXTURES_REQUIRED wine_prefix
        RESOURCE_LOCK ${TOVIK_WINEPREFIX})
    set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT
                 WINEPREFIX=${TOVIK_WINEPREFIX} WINEDEBUG=-all)
endfunction()
