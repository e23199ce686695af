# cmake -DSOURCE=<folder> -DTARGET=<folder> -P CopyFolder.cmake
# Copies the files and folders of SOURCE into TARGET, which is created; a missing SOURCE copies nothing.
file(MAKE_DIRECTORY ${TARGET})
if(EXISTS ${SOURCE})
  file(COPY ${SOURCE}/ DESTINATION ${TARGET})
endif()
