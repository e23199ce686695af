# The distribution medium, assembled in <build>/medium:
#   Pelmaro         the program file, read-only (when the Pelmaro target exists)
#   data/           the three scrambled data files, built from the authoring text by pelmaro-databuild
#   content/        the repository's content/ folder, the launcher MorvPres and our command interpreter
#                   pelmaro-cmd (when their targets exist), and the installation list fil.tbo naming them all
# pelmaro_add_medium() is called at the end of the top-level CMakeLists.txt, after every program
# target is defined, so that it finds them.

set(PELMARO_AUTHORING_TEXT ${CMAKE_SOURCE_DIR}/utils/Docs/OLO_minusfirstchar.txt)
set(PELMARO_DATABUILD_DIR ${CMAKE_BINARY_DIR}/databuild)
set(PELMARO_MEDIUM_DIR ${CMAKE_BINARY_DIR}/medium)
set(PELMARO_MEDIUM_DATA_FILES Pelmaro.tbo PelmaroI.tbo PelmaroHI.tbo)

function(pelmaro_add_medium)
  set(built)
  set(copied)
  set(programs)
  foreach(name IN LISTS PELMARO_MEDIUM_DATA_FILES)
    list(APPEND built ${PELMARO_DATABUILD_DIR}/data/${name})
    list(APPEND copied ${PELMARO_MEDIUM_DIR}/data/${name})
  endforeach()

  add_custom_command(
    OUTPUT ${built}
    COMMAND pelmaro-databuild ${PELMARO_AUTHORING_TEXT} ${PELMARO_DATABUILD_DIR}
    DEPENDS pelmaro-databuild ${PELMARO_AUTHORING_TEXT}
    COMMENT "Building the dictionary data from the authoring text"
    VERBATIM)
  add_custom_command(
    OUTPUT ${copied}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PELMARO_MEDIUM_DIR}/data
    COMMAND ${CMAKE_COMMAND} -E copy ${built} ${PELMARO_MEDIUM_DIR}/data
    DEPENDS ${built}
    VERBATIM)
  # The medium's data folder alone; tests that read the shipped data files depend on it.
  add_custom_target(medium_data ALL DEPENDS ${copied})

  # content/ and the programs are copied at every build: cheap, and no change is missed.
  add_custom_target(medium ALL
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR}/content -DTARGET=${PELMARO_MEDIUM_DIR}/content
            -P ${CMAKE_SOURCE_DIR}/cmake/CopyFolder.cmake
    COMMENT "Assembling the medium in ${PELMARO_MEDIUM_DIR}"
    VERBATIM)
  add_dependencies(medium medium_data)
  if(TARGET Pelmaro)
    add_custom_command(TARGET medium POST_BUILD
      COMMAND ${CMAKE_COMMAND} -DSOURCE=$<TARGET_FILE:Pelmaro> -DTARGET=${PELMARO_MEDIUM_DIR}/Pelmaro
              -P ${CMAKE_SOURCE_DIR}/cmake/CopyReadOnly.cmake
      VERBATIM)
    add_dependencies(medium Pelmaro)
  endif()
  if(TARGET MorvPres)
    add_custom_command(TARGET medium POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:MorvPres> ${PELMARO_MEDIUM_DIR}/content/MorvPres
      VERBATIM)
    add_dependencies(medium MorvPres)
    list(APPEND programs MorvPres)
  endif()
  if(TARGET pelmaro-cmd)
    add_custom_command(TARGET medium POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:pelmaro-cmd> ${PELMARO_MEDIUM_DIR}/content/pelmaro-cmd
      VERBATIM)
    add_dependencies(medium pelmaro-cmd)
    list(APPEND programs pelmaro-cmd)
  endif()
  # The installation list is made from the content folder itself, so it names every file there.
  list(JOIN programs "," programs_argument)
  add_custom_command(TARGET medium POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR}/content -DPROGRAMS=${programs_argument}
            -DTARGET=${PELMARO_MEDIUM_DIR}/content/fil.tbo -P ${CMAKE_SOURCE_DIR}/cmake/InstallList.cmake
    VERBATIM)

  # Rewrites the committed letter tables from the shipped authoring text; run it after changing the
  # authoring text (a test fails while the tables are stale).
  add_custom_target(update-letter-ranges
    COMMAND pelmaro-databuild --letter-ranges ${CMAKE_SOURCE_DIR}/shared/core/LetterRanges.cpp
            ${PELMARO_AUTHORING_TEXT} ${CMAKE_BINARY_DIR}/letter-ranges
    DEPENDS pelmaro-databuild
    COMMENT "Writing shared/core/LetterRanges.cpp from the authoring text"
    VERBATIM)
endfunction()
