# Run by CPack on the staged files before it packs them: strips the program as dh_strip
# does, which also drops the compiler's notes (.comment, .note) that plain strip keeps.
file(GLOB_RECURSE programs LIST_DIRECTORIES false "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/tricklet")
foreach(program IN LISTS programs)
  execute_process(COMMAND strip --remove-section=.comment --remove-section=.note "${program}"
                  RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "cannot strip ${program}")
  endif()
endforeach()
if(NOT programs)
  message(FATAL_ERROR "no program to strip below ${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
endif()
