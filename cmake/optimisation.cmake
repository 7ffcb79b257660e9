# Linux release builds: the program's code is optimised for size, since most of it runs once or
# never in a session (errors, fallbacks, the other display's backend) and every page of it is
# resident. The code a start, a tick and a click run most (callgrind's counts of a start
# with two clicks under openbox) stays at -O3: at -Os it ran half again as many instructions,
# at -O2 a sixth more.
if(NOT CMAKE_SYSTEM_NAME STREQUAL "Linux")
    return()
endif()
string(REPLACE "-O3" "-Os" CMAKE_CXX_FLAGS_RELEASE "${CMAKE_CXX_FLAGS_RELEASE}")

# The target, then the sources of it that run hot.
set(TOVIK_HOT_CODE
    "tovik_toolkit\;painting.cpp\;round_rect.cpp\;see_through.cpp"
    "tovik_core\;window/reachable.cpp"
    "tovik_linux\;keymap_model.cpp\;key_planner.cpp\;utf8_text.cpp"
    "tovik_x11_keyboard\;layout_keys.cpp\;native_keyboard.cpp"
    "tovik_x11_text\;glyph_cache.cpp\;glyph_images.cpp\;native_painter.cpp"
    "tovik_x11_window\;window_icon.cpp"
    "tovik_wayland_virtual_keyboard\;layout_keys.cpp"
    "tovik_wayland_text\;glyph_cache.cpp\;native_painter.cpp")

# After the targets exist: each hot source at -O3 (given after the build type's -Os).
function(tovik_optimise_hot_code)
    foreach(entry IN LISTS TOVIK_HOT_CODE)
        list(POP_FRONT entry target)
        get_target_property(folder ${target} SOURCE_DIR)
        list(TRANSFORM entry PREPEND ${folder}/)
        set_source_files_properties(${entry} TARGET_DIRECTORY ${target}
            PROPERTIES COMPILE_OPTIONS "$<$<CONFIG:Release>:-O3>")
    endforeach()
endfunction()
