# Shared build settings: warnings as errors for our own code, the sanitizer build,
# and helpers that add a target from every source file in a folder.

if(MATCH3_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

function(match3_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
endfunction()

# match3_glob(OUT dir...) collects the .cpp files under the given folders (recursively).
function(match3_glob out)
  set(files)
  foreach(dir ${ARGN})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp)
    list(APPEND files ${found})
  endforeach()
  list(SORT files)
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# match3_add_tool(name source... LIBS lib...) adds an executable of ours.
function(match3_add_executable name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  match3_warnings(${name})
endfunction()

# match3_include_root(VAR NAME DIR) makes a folder of the build tree that holds one link, NAME ->
# DIR, and sets VAR to it: a library whose include root it is sees "NAME/..." and nothing else of
# the source tree, so an include of another library's folder only compiles when it is linked.
function(match3_include_root out name dir)
  set(root ${CMAKE_BINARY_DIR}/include-roots/${name})
  file(MAKE_DIRECTORY ${root})
  if(NOT EXISTS ${root}/${name})
    file(CREATE_LINK ${dir} ${root}/${name} SYMBOLIC)
  endif()
  set(${out} ${root} PARENT_SCOPE)
endfunction()

# match3_app_library(NAME DIR) builds the .cpp files of an app folder, all but main.cpp, into the
# static library NAME, included as "NAME/..."; the executable and the tests share it.
function(match3_app_library name dir)
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  list(REMOVE_ITEM sources ${dir}/main.cpp)
  list(SORT sources)
  add_library(${name} STATIC ${sources})
  match3_include_root(root ${name} ${dir})
  target_include_directories(${name} PUBLIC ${root})
  match3_warnings(${name})
endfunction()
