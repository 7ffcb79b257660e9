# What guards the shipped programs: the hardening checks of the built binaries and the
# reliability tests that run the real program under load and faults.
if(TOVIK_BUILD_TESTS)
    add_subdirectory(tests/hardening)
    if(EXISTS ${PROJECT_SOURCE_DIR}/tests/reliability/CMakeLists.txt)
        add_subdirectory(tests/reliability)
    endif()
endif()
