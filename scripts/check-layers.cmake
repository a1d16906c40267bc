# cmake -DSOURCE_DIR=<src folder> -P check-layers.cmake
#
# Fails when a module includes a header of a module it may not use. The
# modules form layers, as the design notes order them: support <- vfs <-
# config <- gamedata <- scenario <- editor <- script; map on support and vfs;
# shell on vfs and config; windows, cli and app on top. A module may include its own headers and those
# of the modules listed for it, nothing else; folders not listed are not
# checked. Run by the tests, so an upward include fails the suite.

cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "check-layers: pass -DSOURCE_DIR=<the src folder>")
endif()

# Each module and the modules below it that it may include.
set(layer_support "")
set(layer_vfs support)
set(layer_config vfs support)
set(layer_map vfs support)
set(layer_gamedata config map vfs support)
set(layer_shell config vfs support)
set(layer_scenario gamedata shell config map vfs support)
set(layer_editor scenario gamedata shell config map vfs support)
set(layer_script editor scenario gamedata shell config map vfs support)
set(layer_windows script editor scenario gamedata shell config map vfs support)
set(layer_cli script editor scenario gamedata shell config map vfs support)
set(layer_app windows script editor scenario gamedata shell config map vfs support)
set(modules support vfs config map gamedata shell scenario editor script windows cli app)

set(violations "")
foreach(module IN LISTS modules)
  if(NOT IS_DIRECTORY "${SOURCE_DIR}/${module}")
    continue()
  endif()
  file(GLOB_RECURSE files "${SOURCE_DIR}/${module}/*.h" "${SOURCE_DIR}/${module}/*.cpp")
  list(SORT files)
  foreach(file IN LISTS files)
    file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][a-z]+/")
    foreach(line IN LISTS lines)
      string(REGEX MATCH "include[ \t]*[\"<]([a-z]+)/" match "${line}")
      set(included "${CMAKE_MATCH_1}")
      if(included STREQUAL module OR NOT included IN_LIST modules OR included IN_LIST layer_${module})
        continue()
      endif()
      file(RELATIVE_PATH name "${SOURCE_DIR}" "${file}")
      string(STRIP "${line}" line)
      list(APPEND violations "${name}: ${line} (${module} may not use ${included})")
    endforeach()
  endforeach()
endforeach()

if(violations)
  list(JOIN violations "\n  " text)
  message(FATAL_ERROR "Includes against the module layers:\n  ${text}")
endif()
message(STATUS "Module layers kept")
