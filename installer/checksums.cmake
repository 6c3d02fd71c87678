# Writes SHA256SUMS beside the packages of one build folder: a line
# "<SHA-256>  <file>" for each of <name>.zip and <name>.msi that is there (the
# format `sha256sum -c` checks).  Run by the installer's target, and by CPack
# after it packs the zip (where the folder and the name are CPack's).
# Run as: cmake -DDIR=<build folder> -DNAME=oskadel-<version>-<arch> -P checksums.cmake
if(DEFINED CPACK_PACKAGE_FILE_NAME)
  set(DIR ${CPACK_PACKAGE_DIRECTORY})
  set(NAME ${CPACK_PACKAGE_FILE_NAME})
endif()
set(sums "")
foreach(file ${NAME}.zip ${NAME}.msi)
  if(EXISTS ${DIR}/${file})
    file(SHA256 ${DIR}/${file} hash)
    string(APPEND sums "${hash}  ${file}\n")
  endif()
endforeach()
# Whole or not at all: a reader never sees half a file.
file(WRITE ${DIR}/SHA256SUMS.tmp "${sums}")
file(RENAME ${DIR}/SHA256SUMS.tmp ${DIR}/SHA256SUMS)
