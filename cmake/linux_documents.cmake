# What the Linux program brings besides itself (packaging/linux): its manual page and changelog,
# compressed as Debian keeps them; the AppStream metadata software centres list it by; an XDG
# autostart entry for users to copy (the menu entry itself, in a place no desktop reads alone).
set(documents ${PROJECT_SOURCE_DIR}/packaging/linux)
configure_file(${documents}/tovik.1.in ${PROJECT_BINARY_DIR}/tovik.1 @ONLY)
configure_file(${documents}/changelog.in ${PROJECT_BINARY_DIR}/changelog @ONLY)
configure_file(${documents}/tovik.metainfo.xml.in
               ${PROJECT_BINARY_DIR}/${TOVIK_APP_ID}.metainfo.xml @ONLY)

# gzip -n: no name or time stamp inside, so the same sources give the same package.
set(compressed)
foreach(source IN ITEMS ${PROJECT_BINARY_DIR}/tovik.1 ${PROJECT_BINARY_DIR}/changelog)
    get_filename_component(name ${source} NAME)
    set(output ${PROJECT_BINARY_DIR}/${name}.gz)
    add_custom_command(OUTPUT ${output}
        COMMAND gzip -9 -n -c ${source} > ${output}
        DEPENDS ${source} COMMENT "Compressing ${name}")
    list(APPEND compressed ${output})
endforeach()
add_custom_target(tovik_linux_documents ALL DEPENDS ${compressed})

install(FILES ${PROJECT_BINARY_DIR}/tovik.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_BINARY_DIR}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tovik)
install(FILES ${PROJECT_BINARY_DIR}/${TOVIK_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/platform/x11/tovik.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/tovik/autostart)
