# install.cmake: the desktop game installed as a Linux game is laid out (the binary in bin/, its data in
# share/hexalume/, a menu entry, icons in the hicolor theme and AppStream metainfo), and the Debian package
# that CPack makes of that layout.

# One name for the menu entry, the icon and the metainfo (reverse-DNS, as AppStream asks).
set(HEXALUME_APP_ID "org.hexalume.Hexalume" CACHE STRING "The desktop and AppStream identifier of the game")
set(HEXALUME_MAINTAINER "Hexalume developers <hexalume@example.org>" CACHE STRING "The package's maintainer")
set(HEXALUME_FONT_DIR "/usr/share/fonts/truetype/dejavu" CACHE PATH "Folder of the system's DejaVuSans.ttf and DejaVuSans-Bold.ttf")
set(data_dir ${CMAKE_INSTALL_DATADIR}/hexalume)
set(packaging ${PROJECT_SOURCE_DIR}/packaging)
set(generated ${CMAKE_BINARY_DIR}/packaging)

install(TARGETS hexalume RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/resources/scene.json ${PROJECT_SOURCE_DIR}/resources/tarnwickpuzzles.xml
        DESTINATION ${data_dir})
# The fonts are the system's (the package depends on them): links, not copies, so that font updates reach the game.
foreach(font DejaVuSans.ttf DejaVuSans-Bold.ttf)
  install(CODE "
    set(fonts \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${data_dir}/fonts\")
    file(MAKE_DIRECTORY \"\${fonts}\")
    message(STATUS \"Installing: \${fonts}/${font} -> ${HEXALUME_FONT_DIR}/${font}\")
    file(CREATE_LINK \"${HEXALUME_FONT_DIR}/${font}\" \"\${fonts}/${font}\" SYMBOLIC)")
endforeach()

# The menu entry and the metainfo, the version and release date filled in.
configure_file(${packaging}/hexalume.desktop.in ${generated}/${HEXALUME_APP_ID}.desktop @ONLY)
configure_file(${packaging}/hexalume.metainfo.xml.in ${generated}/${HEXALUME_APP_ID}.metainfo.xml @ONLY)
install(FILES ${generated}/${HEXALUME_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${generated}/${HEXALUME_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icon: the browser page's picture (web/make_icons.py), drawn at each hicolor size and kept as SVG.
set(icon_sizes 16 22 24 32 48 64 128 256 512)
set(icon_dir ${generated}/icon)
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(icon_files ${icon_dir}/icon.svg)
foreach(size ${icon_sizes})
  list(APPEND icon_files ${icon_dir}/${size}.png)
endforeach()
set(draw_commands "")
foreach(size ${icon_sizes})
  list(APPEND draw_commands COMMAND ${RSVG_CONVERT} --width ${size} --height ${size}
       --output ${icon_dir}/${size}.png ${icon_dir}/icon.svg)
endforeach()
add_custom_command(OUTPUT ${icon_files}
  COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/web/make_icons.py ${icon_dir}/drawn
  COMMAND ${CMAKE_COMMAND} -E copy ${icon_dir}/drawn/icon.svg ${icon_dir}/icon.svg
  ${draw_commands}
  DEPENDS ${PROJECT_SOURCE_DIR}/web/make_icons.py
  COMMENT "Drawing the game's icon at the hicolor sizes"
  VERBATIM)
add_custom_target(hexalume_icons ALL DEPENDS ${icon_files})
install(FILES ${icon_dir}/icon.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${HEXALUME_APP_ID}.svg)
foreach(size ${icon_sizes})
  install(FILES ${icon_dir}/${size}.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${HEXALUME_APP_ID}.png)
endforeach()

# The Debian package: the libraries the binary links are found by dpkg-shlibdeps (GLFW, GLES, the C++
# runtime); EGL, which GLFW opens at run time, and the fonts are named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME hexalume)
set(CPACK_PACKAGE_VENDOR "Hexalume")
set(CPACK_PACKAGE_CONTACT "${HEXALUME_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Sudoku on the six faces of a cube")
set(CPACK_PACKAGE_DESCRIPTION "Every face of the cube is a 9x9 Sudoku; the cells along its edges belong
to two faces and the corners to three. 9,999 puzzles at four difficulty
levels, daily puzzles, pencil marks, undo, explained steps and statistics.")
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libegl1, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
include(CPack)
