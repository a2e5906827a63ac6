# web_manifest.cmake: the page's app manifest with the game's version filled in, written to the build folder,
# from where scripts/build-web.sh takes it into the served files.
configure_file(${PROJECT_SOURCE_DIR}/web/manifest.webmanifest.in ${CMAKE_BINARY_DIR}/manifest.webmanifest @ONLY)
