# base/ is the ground every subsystem stands on: its files include nothing
# of the program outside base/. Run at configure time and as a test:
#   cmake -DBASE_DIR=<src/base> -P CheckBaseIncludes.cmake
file(GLOB baseFiles ${BASE_DIR}/*)
foreach(file IN LISTS baseFiles)
  file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS includes)
    if(NOT line MATCHES "#[ \t]*include[ \t]*\"base/")
      message(FATAL_ERROR "${file} reaches outside base/: ${line}")
    endif()
  endforeach()
endforeach()
