# The screenshot walk over a copy of the shipped data whose catalogue tables
# have broken headers: the program says "not a dBASE file" where the walk
# opens a table, and the walk must close every such box, carry on, and end
# with its own failure message and exit code 1 within its time, not crash
# (a signal) or hang (the watchdog's exit code 3, or the test's timeout).
#
#   cmake -DDRIVER=<zod9_screenshots> -DDATA_DIR=<bin/data> -DWORK_DIR=<scratch> -P DamagedCatalogues.cmake

foreach(var DRIVER DATA_DIR WORK_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "${var} is not set")
  endif()
endforeach()

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
file(COPY "${DATA_DIR}/" DESTINATION "${WORK_DIR}/catalogues")
file(GLOB tables "${WORK_DIR}/catalogues/*.dbf")
list(LENGTH tables count)
if(count EQUAL 0)
  message(FATAL_ERROR "no catalogue tables in ${DATA_DIR}")
endif()
foreach(table ${tables})
  file(WRITE "${table}" "this header is broken")
endforeach()

execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=QT_QPA_PLATFORM ZOD9_SCREENSHOTS_TIMEOUT=150
          "${DRIVER}" "${WORK_DIR}/shots" "--catalogues=${WORK_DIR}/catalogues"
  RESULT_VARIABLE result
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  TIMEOUT 170)
file(REMOVE_RECURSE "${WORK_DIR}")

message("exit: ${result}\n--- output\n${out}\n--- errors\n${err}")
if(NOT result STREQUAL "1")
  message(FATAL_ERROR "the walk over damaged catalogues ended with '${result}', not with its own failure (1)")
endif()
if(NOT out MATCHES "\nfailed\n")
  message(FATAL_ERROR "the walk did not say that it failed")
endif()
if(NOT err MATCHES "dBASE")
  message(FATAL_ERROR "the walk did not name the box that stopped it")
endif()
