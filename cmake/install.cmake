# `cmake --install`: the program (installed with its target), the demo story, a
# launcher that plays the demo from a copy in the user's data directory (the game
# keeps its save file beside the story), and a desktop menu entry for it.
include(GNUInstallDirs)
install(DIRECTORY ${PROJECT_BINARY_DIR}/demo/story/ DESTINATION ${CMAKE_INSTALL_DATADIR}/vnplayer/demo)
install(PROGRAMS ${PROJECT_SOURCE_DIR}/install/vnplayer-demo DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/install/vnplayer-demo.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
