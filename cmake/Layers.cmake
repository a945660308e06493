# The program is built in layers, each a library of its own folder that names the layers it builds
# on: platform <- inventory <- analysis, removal; platform <- update; the command line and the
# window over them. cmake/CheckLayers.cmake, run as a test, refuses an include of a layer that a
# folder does not build on, so an include that climbs a layer fails in CI.

# The operating system's folders, picked here once for every layer: windows/ holds what only a
# Windows build runs, linux/ what a Linux build runs. A Linux build compiles the windows/ folders
# too, so that their code runs in the tests over fakes.
if(WIN32)
  set(CW_OS_FOLDERS windows)
else()
  set(CW_OS_FOLDERS linux windows)
endif()

# The sources of a layer: its own, then those of each operating system folder this build takes.
function(cw_layer_sources out)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LINUX;WINDOWS")
  set(sources ${arg_SOURCES})
  foreach(os linux windows)
    string(TOUPPER ${os} key)
    if(os IN_LIST CW_OS_FOLDERS)
      list(APPEND sources ${arg_${key}})
    endif()
  endforeach()
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# Records that target is built from folder and may include what the layers in the uses list
# include, and their own folders.
function(cw_register_layer target folder)
  set(allowed ${folder})
  foreach(used ${ARGN})
    get_property(used_allowed GLOBAL PROPERTY CW_LAYER_ALLOWED_${used})
    if(NOT used_allowed)
      message(FATAL_ERROR "${target} builds on ${used}, which is no layer defined before it")
    endif()
    list(APPEND allowed ${used_allowed})
  endforeach()
  list(REMOVE_DUPLICATES allowed)
  set_property(GLOBAL PROPERTY CW_LAYER_ALLOWED_${target} "${allowed}")
  list(JOIN allowed "," joined)
  set_property(GLOBAL APPEND PROPERTY CW_LAYER_LINES "${folder}:${joined}")
endfunction()

# A core layer: a static library of its folder's sources, built on the layers in USES and linked
# to the outside libraries in LINKS.
function(cw_add_layer target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "FOLDER" "SOURCES;LINUX;WINDOWS;USES;LINKS")
  cw_layer_sources(sources SOURCES ${arg_SOURCES} LINUX ${arg_LINUX} WINDOWS ${arg_WINDOWS})
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC cw_options ${arg_USES} PRIVATE ${arg_LINKS})
  cw_register_layer(${target} ${arg_FOLDER} ${arg_USES})
endfunction()

# Writes what each folder may include, for the check, once every layer is defined.
function(cw_write_layer_map file)
  get_property(lines GLOBAL PROPERTY CW_LAYER_LINES)
  list(JOIN lines "\n" text)
  file(WRITE ${file} "${text}\n")
endfunction()
