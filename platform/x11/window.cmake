# The window: Xlib, XShape, Xft and fontconfig. The program itself is declared in app/.
find_package(Fontconfig REQUIRED)
find_package(Freetype REQUIRED)

add_library(tovik_x11_window STATIC
    ${CMAKE_CURRENT_LIST_DIR}/atoms.cpp
    ${CMAKE_CURRENT_LIST_DIR}/back_buffer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/end_signals.cpp
    ${CMAKE_CURRENT_LIST_DIR}/error_trap.cpp
    ${CMAKE_CURRENT_LIST_DIR}/event_loop.cpp
    ${CMAKE_CURRENT_LIST_DIR}/glyph_cache.cpp
    ${CMAKE_CURRENT_LIST_DIR}/glyph_images.cpp
    ${CMAKE_CURRENT_LIST_DIR}/keypad_program.cpp
    ${CMAKE_CURRENT_LIST_DIR}/native_window.cpp
    ${CMAKE_CURRENT_LIST_DIR}/pointer_input.cpp
    ${CMAKE_CURRENT_LIST_DIR}/screen_dpi.cpp
    ${CMAKE_CURRENT_LIST_DIR}/stay_on_top.cpp
    ${CMAKE_CURRENT_LIST_DIR}/window_icon.cpp
    ${CMAKE_CURRENT_LIST_DIR}/window_manager.cpp
    ${CMAKE_CURRENT_LIST_DIR}/window_mask.cpp
    ${CMAKE_CURRENT_LIST_DIR}/window_move.cpp
    ${CMAKE_CURRENT_LIST_DIR}/window_properties.cpp
    ${CMAKE_CURRENT_LIST_DIR}/x11_services.cpp
    ${CMAKE_CURRENT_LIST_DIR}/x11_user32.cpp
    ${CMAKE_CURRENT_LIST_DIR}/xft_painter.cpp
)
target_include_directories(tovik_x11_window PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(tovik_x11_window PUBLIC
    tovik_core tovik_x11_keyboard tovik_keypad_icon
    X11::X11 X11::Xext X11::Xft Fontconfig::Fontconfig Freetype::Freetype)

include(${CMAKE_CURRENT_LIST_DIR}/desktop_entry.cmake)
