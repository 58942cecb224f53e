# The project's libraries, defined once for the top level and for the fuzz build.
# VN_ROOT is the source tree. The game library is made by the caller, through
# vn_add_game_library: the fuzz build compiles encoded copies of the game's files. The
# desktop's libraries are left out of the fuzz build (VN_FUZZ_BUILD), which plays no
# window.
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(FLUIDSYNTH REQUIRED IMPORTED_TARGET fluidsynth)
pkg_check_modules(LIBARCHIVE REQUIRED IMPORTED_TARGET libarchive)
find_package(Freetype REQUIRED)
find_package(Fontconfig REQUIRED)
find_package(PNG REQUIRED)

set(vn_src ${VN_ROOT}/src)

# The software platform: the same under every host. Its libraries are its own business:
# code above the seam cannot include them.
file(GLOB vn_platform_sources CONFIGURE_DEPENDS ${vn_src}/platform/*.cpp
     ${vn_src}/platform/win32/*.cpp ${vn_src}/platform/ddraw/*.cpp ${vn_src}/platform/gdi/*.cpp
     ${vn_src}/platform/png/*.cpp ${vn_src}/platform/dinput/*.cpp
     ${vn_src}/platform/dmusic/*.cpp ${vn_src}/platform/canvas/*.cpp
     ${vn_src}/platform/console/*.cpp)
add_library(vn_platform STATIC ${vn_platform_sources})
target_include_directories(vn_platform PUBLIC ${vn_src})
target_include_directories(vn_platform PRIVATE ${FLUIDSYNTH_INCLUDE_DIRS})
target_link_libraries(vn_platform PRIVATE PkgConfig::SDL2 Freetype::Freetype
                      Fontconfig::Fontconfig PNG::PNG PkgConfig::LIBARCHIVE ${CMAKE_DL_LIBS})
# FluidSynth is opened at run time by its shared library's name (dmusic/fluid_library.cpp).
find_library(fluidsynth_file NAMES fluidsynth HINTS ${FLUIDSYNTH_LIBRARY_DIRS} REQUIRED)
file(REAL_PATH ${fluidsynth_file} fluidsynth_file)
get_filename_component(fluidsynth_name ${fluidsynth_file} NAME)
string(REGEX MATCH "^.*\\.so\\.[0-9]+" fluidsynth_soname ${fluidsynth_name})
target_compile_definitions(vn_platform PRIVATE VN_FLUIDSYNTH_LIBRARY="${fluidsynth_soname}")

# The null host, for tests and the scripted runner.
file(GLOB vn_headless_sources CONFIGURE_DEPENDS ${vn_src}/platform/headless/*.cpp)
add_library(vn_headless STATIC ${vn_headless_sources})
target_link_libraries(vn_headless PUBLIC vn_platform)

# The game: plain code over the seam. The forbidden header, forced into every one of its
# files, turns the C library's files, clock, environment and exits into compile errors.
set(vn_game_folders core scenario display input save music)
set(vn_game_sources)
foreach(folder ${vn_game_folders})
  file(GLOB sources CONFIGURE_DEPENDS ${vn_src}/${folder}/*.cpp)
  list(APPEND vn_game_sources ${sources})
endforeach()
set(vn_game_compile_options -include ${vn_src}/platform/forbidden.h)
# Made by the caller from `sources`, the game's files or copies of them, and further
# compile options: the texts must be Shift-JIS at run time.
function(vn_add_game_library sources)
  add_library(vn_game STATIC ${sources})
  target_compile_options(vn_game PRIVATE ${vn_game_compile_options} ${ARGN})
  target_link_libraries(vn_game PUBLIC vn_platform)
endfunction()

# A story's text as the tools read it (the checker, the reader): its tokens and records,
# the walk over a page, the problems found on the way. The game keeps its own.
file(GLOB vn_story_sources CONFIGURE_DEPENDS ${vn_src}/story/*.cpp)
add_library(vn_story STATIC ${vn_story_sources})
target_link_libraries(vn_story PUBLIC vn_platform)

# The story checker: a tool for authors, not game code.
file(GLOB vn_checker_sources CONFIGURE_DEPENDS ${vn_src}/checker/*.cpp)
add_library(vn_checker STATIC ${vn_checker_sources})
target_link_libraries(vn_checker PUBLIC vn_story)

# The scripted runner over the null host.
file(GLOB vn_runner_sources CONFIGURE_DEPENDS ${vn_src}/runner/*.cpp)
add_library(vn_runner STATIC ${vn_runner_sources})
target_link_libraries(vn_runner PUBLIC vn_game vn_headless)

if(VN_FUZZ_BUILD)
  return()
endif()

# The desktop host. libasound is its own: its error handler keeps the sound probe quiet.
pkg_check_modules(ALSA REQUIRED IMPORTED_TARGET alsa)
file(GLOB vn_sdl_host_sources CONFIGURE_DEPENDS ${vn_src}/platform/sdl/*.cpp)
add_library(vn_sdl_host STATIC ${vn_sdl_host_sources})
target_link_libraries(vn_sdl_host PUBLIC vn_platform PkgConfig::SDL2 PRIVATE PkgConfig::ALSA
                      PNG::PNG)

# The desktop's reader comforts: host-independent, tested on the headless host. The text
# socket's handshake takes SHA-1 and base64 from nettle; the socket runs on a thread.
pkg_check_modules(NETTLE REQUIRED IMPORTED_TARGET nettle)
find_package(Threads REQUIRED)
file(GLOB vn_reader_sources CONFIGURE_DEPENDS ${vn_src}/reader/*.cpp)
add_library(vn_reader STATIC ${vn_reader_sources})
target_link_libraries(vn_reader PUBLIC vn_game vn_story PRIVATE PkgConfig::NETTLE Threads::Threads)

# Everything of the program but main(): the command line and the desktop's wiring.
file(GLOB vn_app_sources CONFIGURE_DEPENDS ${vn_src}/app/*.cpp)
list(FILTER vn_app_sources EXCLUDE REGEX "/main\\.cpp$")
add_library(vn_app STATIC ${vn_app_sources})
target_link_libraries(vn_app PUBLIC vn_game vn_runner vn_sdl_host vn_checker vn_reader)
