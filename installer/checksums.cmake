# Writes SHA256SUMS beside the packages of one build folder: a line
# "<SHA-256>  <file>" for each of <name>.zip and <name>.msi that is there (the
# format `sha256sum -c` checks).  Run by the installer's target, and by CPack
# after it packs the zip, before CPack moves the zip into the folder (CPack
# names the folder, the name and where the new zip is).
# Run as: cmake -DDIR=<build folder> -DNAME=oskadel-<version>-<arch> -P checksums.cmake
set(fresh "")
if(DEFINED CPACK_PACKAGE_FILE_NAME)
  set(DIR ${CPACK_PACKAGE_DIRECTORY})
  set(NAME ${CPACK_PACKAGE_FILE_NAME})
  set(fresh ${CPACK_PACKAGE_FILES})
endif()
set(sums "")
foreach(file ${NAME}.zip ${NAME}.msi)
  set(path ${DIR}/${file})
  foreach(made IN LISTS fresh)
    get_filename_component(made_name ${made} NAME)
    if(made_name STREQUAL file)
      set(path ${made})
    endif()
  endforeach()
  if(EXISTS ${path})
    file(SHA256 ${path} hash)
    string(APPEND sums "${hash}  ${file}\n")
  endif()
endforeach()
# Whole or not at all: a reader never sees half a file.
file(WRITE ${DIR}/SHA256SUMS.tmp "${sums}")
file(RENAME ${DIR}/SHA256SUMS.tmp ${DIR}/SHA256SUMS)
