# What `cmake --install` puts beside the program: the menu entry and the icon theme's PNGs,
# drawn at build time from the same picture as the window's icon.
include(GNUInstallDirs)

add_library(tovik_png_file STATIC ${CMAKE_CURRENT_LIST_DIR}/png_file.cpp)
target_include_directories(tovik_png_file PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(tovik_png_file PUBLIC tovik_keypad_icon)

add_executable(tovik_make_desktop_icons ${CMAKE_CURRENT_LIST_DIR}/make_desktop_icons.cpp)
target_link_libraries(tovik_make_desktop_icons PRIVATE tovik_png_file)

set(TOVIK_DESKTOP_ICONS ${CMAKE_BINARY_DIR}/icons/hicolor)
add_custom_command(OUTPUT ${TOVIK_DESKTOP_ICONS}/48x48/apps/tovik.png
    COMMAND tovik_make_desktop_icons ${TOVIK_DESKTOP_ICONS}
    DEPENDS tovik_make_desktop_icons
    COMMENT "Drawing the icon theme's PNG files")
add_custom_target(tovik_desktop_icons ALL DEPENDS ${TOVIK_DESKTOP_ICONS}/48x48/apps/tovik.png)

install(FILES ${CMAKE_CURRENT_LIST_DIR}/tovik.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(DIRECTORY ${TOVIK_DESKTOP_ICONS} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
