# Wayland protocol code generated at build time by wayland-scanner: the client header and the
# interface tables of each protocol XML a target speaks.
#   tovik_wayland_protocol(TARGET XML)
# adds both to TARGET's sources and their folder to its (public) include path; the header is
# <name>-client-protocol.h for XML <name>.xml. TOVIK_WAYLAND_PROTOCOLS_DIR is the system's
# wayland-protocols folder (xdg-shell and the like); ${PROJECT_SOURCE_DIR}/protocols holds the
# ones no Debian package carries.
# Included from the top folder: the interface tables are C, and C must be enabled there.
find_package(PkgConfig REQUIRED)
pkg_check_modules(WAYLAND_CLIENT REQUIRED IMPORTED_TARGET wayland-client)
find_program(WAYLAND_SCANNER wayland-scanner REQUIRED)
pkg_get_variable(tovik_protocols_pc wayland-protocols pkgdatadir)
set(TOVIK_WAYLAND_PROTOCOLS_DIR "${tovik_protocols_pc}" CACHE PATH "wayland-protocols XML folder")
enable_language(C)

function(tovik_wayland_protocol target xml)
    get_filename_component(name ${xml} NAME_WE)
    set(dir ${CMAKE_CURRENT_BINARY_DIR}/${target}-wayland)
    set(header ${dir}/${name}-client-protocol.h)
    set(code ${dir}/${name}-protocol.c)
    add_custom_command(
        OUTPUT ${header} ${code}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
        COMMAND ${WAYLAND_SCANNER} client-header ${xml} ${header}
        COMMAND ${WAYLAND_SCANNER} private-code ${xml} ${code}
        DEPENDS ${xml}
        COMMENT "wayland-scanner ${name}"
        VERBATIM)
    target_sources(${target} PRIVATE ${header} ${code})
    target_include_directories(${target} SYSTEM PUBLIC ${dir})
    target_link_libraries(${target} PUBLIC PkgConfig::WAYLAND_CLIENT)
endfunction()
