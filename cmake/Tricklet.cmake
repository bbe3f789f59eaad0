# Components register themselves with the type registry from static initialisers, so no
# object file may be dropped by the linker for being unreferenced: the libraries are
# object libraries, and every program links each of them directly (an object library's
# objects reach only the targets that name it).
function(tricklet_link target scope)
  target_link_libraries(${target} ${scope} ${ARGN})
endfunction()

# A library made of every source file below its folder; new files need no CMake edit.
function(tricklet_library name dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${dir}/*.cpp")
  add_library(${name} OBJECT ${srcs})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}")
endfunction()
