# The project's libraries are ordinary static libraries: each type is registered by its
# library's type list (registerEngineTypes(), registerGameTypes(), registerDesktopTypes()),
# which refers to every registered type, so the linker keeps what content can name.
function(tricklet_link target scope)
  target_link_libraries(${target} ${scope} ${ARGN})
endfunction()

# A static library made of every source file below its folder; new files need no CMake edit.
# Its sources may not register types by static initialisers (TRICKLET_REGISTER stops the
# build there and says where the type goes instead).
function(tricklet_library name dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${dir}/*.cpp")
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}")
  target_compile_definitions(${name} PRIVATE TRICKLET_LIBRARY_SOURCE)
endfunction()
