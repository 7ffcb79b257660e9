# The window: Xlib, XShape, XRandR, Xft and fontconfig. The program itself is declared in app/.
find_package(Fontconfig REQUIRED)
find_package(Freetype REQUIRED)
include(${CMAKE_CURRENT_LIST_DIR}/font_families.cmake)

# The window's icon, drawn once at build time.
add_executable(tovik_make_window_icon ${CMAKE_CURRENT_LIST_DIR}/make_window_icon.cpp)
target_link_libraries(tovik_make_window_icon PRIVATE tovik_keypad_icon)
target_include_directories(tovik_make_window_icon PRIVATE ${PROJECT_SOURCE_DIR})
set(TOVIK_WINDOW_ICON_DATA ${CMAKE_CURRENT_BINARY_DIR}/window_icon_data.cpp)
add_custom_command(OUTPUT ${TOVIK_WINDOW_ICON_DATA}
    COMMAND tovik_make_window_icon ${TOVIK_WINDOW_ICON_DATA}
    DEPENDS tovik_make_window_icon
    COMMENT "Drawing the window icon's pictures")

add_library(tovik_x11_window STATIC
    ${CMAKE_CURRENT_LIST_DIR}/atoms.cpp
    ${CMAKE_CURRENT_LIST_DIR}/back_buffer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/crossing_regions.cpp
    ${CMAKE_CURRENT_LIST_DIR}/end_signals.cpp
    ${CMAKE_CURRENT_LIST_DIR}/event_loop.cpp
    ${CMAKE_CURRENT_LIST_DIR}/font_pattern.cpp
    ${CMAKE_CURRENT_BINARY_DIR}/font_families.cpp
    ${CMAKE_CURRENT_LIST_DIR}/glyph_cache.cpp
    ${CMAKE_CURRENT_LIST_DIR}/glyph_images.cpp
    ${CMAKE_CURRENT_LIST_DIR}/keypad_program.cpp
    ${CMAKE_CURRENT_LIST_DIR}/monitors.cpp
    ${CMAKE_CURRENT_LIST_DIR}/native_window.cpp
    ${CMAKE_CURRENT_LIST_DIR}/pointer_input.cpp
    ${CMAKE_CURRENT_LIST_DIR}/screen_dpi.cpp
    ${CMAKE_CURRENT_LIST_DIR}/stay_on_top.cpp
    ${CMAKE_CURRENT_LIST_DIR}/window_icon.cpp
    ${CMAKE_CURRENT_LIST_DIR}/window_manager.cpp
    ${CMAKE_CURRENT_LIST_DIR}/window_mask.cpp
    ${CMAKE_CURRENT_LIST_DIR}/window_move.cpp
    ${CMAKE_CURRENT_LIST_DIR}/window_properties.cpp
    ${CMAKE_CURRENT_LIST_DIR}/x_error_policy.cpp
    ${CMAKE_CURRENT_LIST_DIR}/x11_services.cpp
    ${CMAKE_CURRENT_LIST_DIR}/x11_user32.cpp
    ${CMAKE_CURRENT_LIST_DIR}/xft_painter.cpp
    ${TOVIK_WINDOW_ICON_DATA}
)
target_include_directories(tovik_x11_window PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(tovik_x11_window PUBLIC
    tovik_core tovik_x11_keyboard
    X11::X11 X11::Xext X11::Xrandr X11::Xft Fontconfig::Fontconfig Freetype::Freetype)

include(${CMAKE_CURRENT_LIST_DIR}/desktop_entry.cmake)
