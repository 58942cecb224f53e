# The program's icon, drawn by the demo's tool: installed for the desktop's menu, and
# built into the desktop host for its window.
set(vn_icon ${PROJECT_BINARY_DIR}/icon/vnplayer.png)
add_custom_command(
  OUTPUT ${vn_icon}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/icon
  COMMAND demo_builder --icon ${vn_icon} 128
  DEPENDS demo_builder
  COMMENT "Drawing the icon"
  VERBATIM)
set(vn_icon_source ${PROJECT_BINARY_DIR}/icon/window_icon_png.cpp)
add_custom_command(
  OUTPUT ${vn_icon_source}
  COMMAND ${CMAKE_COMMAND} -DINPUT=${vn_icon} -DOUTPUT=${vn_icon_source} -DNAME=windowIconPng
          -P ${PROJECT_SOURCE_DIR}/cmake/embed_bytes.cmake
  DEPENDS ${vn_icon} ${PROJECT_SOURCE_DIR}/cmake/embed_bytes.cmake
  VERBATIM)
target_sources(vn_sdl_host PRIVATE ${vn_icon_source})
