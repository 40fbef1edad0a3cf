# The game's layers as CMake libraries, one per folder of src/.
#
# Each library carries its rank (engine 0; core 1; effects, dungeon, weapons, shell, economy 2; player, enemies,
# platform 3; content 4; app 5) and may depend only on libraries declared before it, of the same rank or below, so
# the graph is acyclic by construction. Its sources compile against an include root of their own that holds only
# its folder and the folders of what it depends on (directly or through them): an include that points anywhere
# else does not compile. scripts/check-includes.py reads the same declarations and checks headers too.

set(VELLMORA_INCLUDE_ROOTS "${CMAKE_BINARY_DIR}/include-roots")

# vellmora_include_root(TARGET FOLDER...): TARGET sees src/FOLDER for each FOLDER, and no other folder of src/.
function(vellmora_include_root target)
  set(root "${VELLMORA_INCLUDE_ROOTS}/${target}")
  # Rebuilt at every configure so a dropped dependency takes its folder with it (the links are removed, not
  # followed).
  file(REMOVE_RECURSE "${root}")
  file(MAKE_DIRECTORY "${root}")
  foreach(folder ${ARGN})
    file(CREATE_LINK "${CMAKE_SOURCE_DIR}/src/${folder}" "${root}/${folder}" SYMBOLIC)
  endforeach()
  get_target_property(type ${target} TYPE)
  if(NOT type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} PRIVATE "${root}")
  endif()
endfunction()

# The folders a target that uses LIBRARY... may include: theirs and those of everything below them.
function(vellmora_layer_folders out)
  set(folders)
  foreach(lib ${ARGN})
    get_target_property(lib_folders ${lib} VELLMORA_FOLDERS)
    if(NOT lib_folders)
      message(FATAL_ERROR "${lib} is not one of the game's libraries (declare it with vellmora_library)")
    endif()
    list(APPEND folders ${lib_folders})
  endforeach()
  list(REMOVE_DUPLICATES folders)
  set(${out} ${folders} PARENT_SCOPE)
endfunction()

# vellmora_uses(TARGET LIBRARY... [OWN folder]): TARGET (an executable or a test library) may include what
# LIBRARY... may, and src/folder of its own. It links nothing itself, so callers keep their own link features
# (whole-archive content).
function(vellmora_uses target)
  cmake_parse_arguments(ARG "" "OWN" "" ${ARGN})
  vellmora_layer_folders(folders ${ARG_UNPARSED_ARGUMENTS})
  vellmora_include_root(${target} ${ARG_OWN} ${folders})
endfunction()

# vellmora_library(NAME RANK n [DEPENDS library...] [LINKS third-party...]): a static library of every .cpp below
# src/NAME (an interface library while the folder has headers only).
function(vellmora_library name)
  cmake_parse_arguments(ARG "" "RANK" "DEPENDS;LINKS" ${ARGN})
  if(NOT DEFINED ARG_RANK)
    message(FATAL_ERROR "vellmora_library(${name}): give the library its RANK (see design.md's rank table)")
  endif()
  if(NOT IS_DIRECTORY "${CMAKE_SOURCE_DIR}/src/${name}")
    message(FATAL_ERROR "vellmora_library(${name}): src/${name}/ does not exist; declare the library with its folder")
  endif()
  set(folders ${name})
  foreach(dep ${ARG_DEPENDS})
    if(NOT TARGET ${dep})
      message(FATAL_ERROR "${name} depends on ${dep}, which is not declared before it in src/CMakeLists.txt")
    endif()
    get_target_property(dep_rank ${dep} VELLMORA_RANK)
    if(ARG_RANK LESS dep_rank)
      message(FATAL_ERROR "${name} (rank ${ARG_RANK}) may not depend on ${dep} (rank ${dep_rank}): "
                          "a library depends only on libraries of its own rank or below")
    endif()
    vellmora_layer_folders(dep_folders ${dep})
    list(APPEND folders ${dep_folders})
  endforeach()
  list(REMOVE_DUPLICATES folders)

  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/${name}/*.cpp")
  if(sources)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC ${ARG_DEPENDS} ${ARG_LINKS})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${ARG_DEPENDS} ${ARG_LINKS})
  endif()
  set_target_properties(${name} PROPERTIES VELLMORA_RANK ${ARG_RANK} VELLMORA_FOLDERS "${folders}")
  vellmora_include_root(${name} ${folders})
  set_property(GLOBAL APPEND PROPERTY VELLMORA_LIBRARIES ${name})
endfunction()

# Every folder of src/ is a declared library (app holds the executables), so a new subsystem cannot slip in
# without its rank.
function(vellmora_check_folders)
  get_property(libraries GLOBAL PROPERTY VELLMORA_LIBRARIES)
  file(GLOB entries LIST_DIRECTORIES true RELATIVE "${CMAKE_SOURCE_DIR}/src" "${CMAKE_SOURCE_DIR}/src/*")
  foreach(entry ${entries})
    if(IS_DIRECTORY "${CMAKE_SOURCE_DIR}/src/${entry}" AND NOT entry STREQUAL "app" AND NOT entry IN_LIST libraries)
      message(FATAL_ERROR "src/${entry}/ has no library: add a line such as "
                          "`vellmora_library(${entry} RANK 2 DEPENDS core)` to src/CMakeLists.txt")
    endif()
  endforeach()
endfunction()
