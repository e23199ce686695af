# cmake -DSOURCE=<file> -DTARGET=<file> -P CopyReadOnly.cmake
# Copies SOURCE to TARGET and makes the copy read-only (no write permission for anyone), the mark of
# a program file on the medium. An older read-only copy is replaced.
file(REMOVE ${TARGET})
file(COPY_FILE ${SOURCE} ${TARGET})
file(CHMOD ${TARGET} PERMISSIONS OWNER_READ OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
