# web_fonts.cmake: the browser build preloads fonts cut down to the characters the game shows: Latin-1,
# the typographic punctuation its texts use, and the symbols its on-screen buttons are drawn from (the
# sprites of app/game_drawing.cpp). A fifth of the bytes of the broad Unicode blocks cut before. A
# character outside the set is drawn as '?', and the font atlas says so in the log, which the browser tests
# check. Cut at configure time, again whenever the source fonts or this file change.
set(web_font_source_dir /usr/share/fonts/truetype/dejavu)
set(web_font_dir ${CMAKE_BINARY_DIR}/fonts)
set(web_font_unicodes "U+0020-007E,U+00A0-00FF,U+2013-2014,U+2018-2019,U+201C-201D,U+2022,U+2026,U+21B6-21B7,U+25B6,U+25C0,U+2630,U+2713,U+2715,U+270E")

find_program(PYFTSUBSET pyftsubset)
if(NOT PYFTSUBSET)
  message(FATAL_ERROR "The browser build needs pyftsubset (Debian package fonttools; scripts/install-deps.sh installs it).")
endif()
file(MAKE_DIRECTORY ${web_font_dir})
foreach(face DejaVuSans DejaVuSans-Bold)
  set(source_font ${web_font_source_dir}/${face}.ttf)
  set(cut_font ${web_font_dir}/${face}.ttf)
  if(NOT EXISTS ${source_font})
    message(FATAL_ERROR "Missing ${source_font} (Debian package fonts-dejavu-core; scripts/install-deps.sh installs it).")
  endif()
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source_font})
  if(NOT EXISTS ${cut_font} OR ${source_font} IS_NEWER_THAN ${cut_font} OR ${CMAKE_CURRENT_LIST_FILE} IS_NEWER_THAN ${cut_font})
    execute_process(
      COMMAND ${PYFTSUBSET} ${source_font} --output-file=${cut_font} --no-hinting --unicodes=${web_font_unicodes}
      RESULT_VARIABLE cut_result ERROR_VARIABLE cut_error)
    if(NOT cut_result EQUAL 0)
      message(FATAL_ERROR "pyftsubset could not cut ${source_font}: ${cut_error}")
    endif()
  endif()
endforeach()
set(HEXALUME_WEB_FONT_DIR ${web_font_dir} CACHE PATH "Folder of DejaVuSans.ttf and DejaVuSans-Bold.ttf for the browser build")
