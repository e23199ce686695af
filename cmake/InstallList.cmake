# cmake -DSOURCE=<content folder> -DPROGRAMS=<names separated by commas> -DTARGET=<fil.tbo> -P InstallList.cmake
# Writes the installation list of the medium: every file of the content folder and the programs put
# beside them, with CR LF line ends. The files directly in content come first; then, for each
# subfolder in order (a parent before its children), a line with its name and the separator,
# followed by its files. Written only when it changes, so nothing depending on it rebuilds.
string(REPLACE "," ";" top "${PROGRAMS}")
set(folders)
file(GLOB_RECURSE entries LIST_DIRECTORIES true RELATIVE ${SOURCE} ${SOURCE}/*)
list(SORT entries)
foreach(entry IN LISTS entries)
  if(IS_DIRECTORY ${SOURCE}/${entry})
    list(APPEND folders ${entry})
  elseif(NOT entry MATCHES "/" AND NOT entry STREQUAL "fil.tbo")
    list(APPEND top ${entry})
  endif()
endforeach()
list(REMOVE_DUPLICATES top)
list(SORT top)

set(text "")
foreach(name IN LISTS top)
  string(APPEND text "${name}\r\n")
endforeach()
foreach(folder IN LISTS folders)
  string(APPEND text "${folder}/\r\n")
  file(GLOB files LIST_DIRECTORIES false RELATIVE ${SOURCE}/${folder} ${SOURCE}/${folder}/*)
  list(SORT files)
  foreach(name IN LISTS files)
    string(APPEND text "${name}\r\n")
  endforeach()
endforeach()

if(EXISTS ${TARGET})
  file(READ ${TARGET} old)
endif()
if(NOT old STREQUAL text)
  file(WRITE ${TARGET} "${text}")
endif()
