# `cmake --install`: the program (installed with its target), the demo story as its tool
# made it, a launcher that plays it where it lies, and a desktop menu entry for it.
include(GNUInstallDirs)
set(VN_INSTALL_DEMODIR ${CMAKE_INSTALL_DATADIR}/vnplayer/demo
    CACHE STRING "Where the demo story goes, relative to the prefix")

# Only what the tool writes: never a save slot or screenshots of someone who played it.
set(demo_story ${PROJECT_BINARY_DIR}/demo/story)
install(DIRECTORY ${demo_story}/txt ${demo_story}/bmp ${demo_story}/midi
        DESTINATION ${VN_INSTALL_DEMODIR})

# The installed launcher plays the installed demo where it lies (its saves go to the
# reader's data folder); ./run.sh plays a copy of the built demo beside it.
function(vn_configure_launcher template output)
  set(player vnplayer)
  configure_file(${template} ${output} @ONLY
                 FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
                                  GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
endfunction()
file(RELATIVE_PATH demo_from_here /${CMAKE_INSTALL_BINDIR} /${VN_INSTALL_DEMODIR})
vn_configure_launcher(${PROJECT_SOURCE_DIR}/install/vnplayer-demo.in
                      ${PROJECT_BINARY_DIR}/install/vnplayer-demo)
set(demo_from_here demo/story)
set(copy "\$here/demo/played")
vn_configure_launcher(${PROJECT_SOURCE_DIR}/cmake/play-demo.in ${PROJECT_BINARY_DIR}/play-demo)
install(PROGRAMS ${PROJECT_BINARY_DIR}/install/vnplayer-demo DESTINATION ${CMAKE_INSTALL_BINDIR})

# The menu entry runs the launcher by its full path, known only once the prefix is.
install(CODE "
  set(launcher \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/vnplayer-demo\")
  configure_file(${PROJECT_SOURCE_DIR}/install/vnplayer.desktop.in
                 ${PROJECT_BINARY_DIR}/install/vnplayer.desktop @ONLY)
  file(INSTALL ${PROJECT_BINARY_DIR}/install/vnplayer.desktop
       DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications\")
")

# For the desktop: the icon, the software centre's description, the manual page.
install(FILES ${vn_icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/128x128/apps)
install(FILES ${PROJECT_SOURCE_DIR}/install/vnplayer.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/install/vnplayer.6 ${PROJECT_SOURCE_DIR}/install/vnplayer-demo.6
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
