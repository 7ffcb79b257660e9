# Packages people install: a .deb of the Linux program (its binary, menu entry and icons, from
# the install rules beside them) and a .zip of the Windows program. `make package` builds
# both into build/packages; packaging/ holds the checks of what they contain.
# Who the packages name as their maintainer (the .deb's Maintainer field and its changelog):
# whoever builds packages for a distribution sets it to their own name and address.
set(TOVIK_MAINTAINER "The Tovik developers <maintainers@users.noreply.c-seed-24bd3299.example>"
    CACHE STRING "The packages' maintainer, as \"Name <address>\"")
set(TOVIK_HOMEPAGE "https://github.com/tovik/tovik" CACHE STRING "The project's home page")
# The date of this version's release, as the changelog, the manual page and AppStream give it.
set(TOVIK_RELEASE_DATE 2027-01-05)
# The AppStream id software centres know the program by.
set(TOVIK_APP_ID io.github.tovik.Tovik)

set(CPACK_PACKAGE_NAME tovik)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# Debian's synopsis starts without an article, and each line of the long text fits 80 columns.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "floating keypad that types numbers and formulas")
set(CPACK_PACKAGE_DESCRIPTION
    "A small floating keypad for notebook users who type numbers and
spreadsheet formulas without a numeric keypad. One click on a key types
its digit, operator or function name with () into whichever application
holds the keyboard focus; the keypad itself never takes the focus.
It runs on X11, on Wayland compositors with the layer shell and the
virtual keyboard, and on GNOME and KDE through the desktop portal.")
set(CPACK_PACKAGE_VENDOR "Tovik")
set(CPACK_PACKAGE_CONTACT "${TOVIK_MAINTAINER}")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_THREADS 0)  # compress with every core

if(WIN32)
    # tovik.exe is one static file: the zip holds it, a readme saying how to start it and its
    # licence, nothing to install.
    set(CPACK_GENERATOR ZIP)
    set(CPACK_SYSTEM_NAME windows-x64)
    set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
    configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/README.txt
                   ${PROJECT_BINARY_DIR}/README.txt @ONLY)
    install(TARGETS tovik RUNTIME DESTINATION .)
    install(FILES ${PROJECT_BINARY_DIR}/README.txt DESTINATION .)
    install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
elseif(UNIX)
    set(CPACK_GENERATOR DEB)
    set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
    set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
    set(CPACK_DEBIAN_PACKAGE_SECTION utils)
    set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
    set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${TOVIK_HOMEPAGE}")
    # The libraries the program links (X11, Xtst, Xext, Xft, fontconfig; for Wayland
    # libwayland-client, libxkbcommon and FreeType; libsystemd's sd-bus for the desktop portal;
    # the C library), each with the version it was built against, as dpkg-shlibdeps finds them.
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
    # The faces that stand in for the design's (toolkit/font_families.txt): a Ming face for the
    # Song captions, a Kai face for the corner label, a Hei face for "X" and as the fallback that
    # keeps "←" drawn. Without any CJK font the captions fall back to a Latin font and still
    # draw whole.
    set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
        "fonts-arphic-uming, fonts-arphic-ukai, fonts-wqy-zenhei | fonts-noto-cjk")
    # On GNOME and KDE Wayland the keys reach Wayland applications only through the portal.
    set(CPACK_DEBIAN_PACKAGE_SUGGESTS
        "xdg-desktop-portal, xdg-desktop-portal-gnome | xdg-desktop-portal-kde")
    include(GNUInstallDirs)
    install(FILES ${PROJECT_SOURCE_DIR}/LICENSE
            DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tovik RENAME copyright)
    include(${CMAKE_CURRENT_LIST_DIR}/linux_documents.cmake)
endif()

include(CPack)
