# The keyboard: virtual-key codes sent as XTest key events.
add_library(tovik_x11_keyboard STATIC
    ${CMAKE_CURRENT_LIST_DIR}/xtest_keyboard.cpp
    ${CMAKE_CURRENT_LIST_DIR}/error_trap.cpp
    ${CMAKE_CURRENT_LIST_DIR}/keyboard_spares.cpp
    ${CMAKE_CURRENT_LIST_DIR}/keysym_table.cpp
    ${CMAKE_CURRENT_LIST_DIR}/layout_keys.cpp
)
target_include_directories(tovik_x11_keyboard PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(tovik_x11_keyboard PUBLIC X11::X11 X11::Xtst)
