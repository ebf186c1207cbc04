# Copies FROM to TO (writable by its owner) unless TO exists: the program's own system
# database is never replaced by a build.
if(NOT EXISTS "${TO}")
  get_filename_component(dir "${TO}" DIRECTORY)
  file(MAKE_DIRECTORY "${dir}")
  file(COPY_FILE "${FROM}" "${TO}")
  file(CHMOD "${TO}" PERMISSIONS OWNER_READ OWNER_WRITE)
endif()
