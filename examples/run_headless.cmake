# cmake -DPROGRAM=... -DEXPECT=... [-DARGS=a;b] [-DEXIT=N] -P run_headless.cmake
# Runs PROGRAM --headless (or PROGRAM ARGS) and fails unless it exits with 0 (or N) and its
# output holds EXPECT.
if(NOT DEFINED ARGS)
  set(ARGS --headless)
endif()
if(NOT DEFINED EXIT)
  set(EXIT 0)
endif()
execute_process(COMMAND ${PROGRAM} ${ARGS}
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE result)
message("${out}${err}")
if(NOT result EQUAL EXIT)
  message(FATAL_ERROR "${PROGRAM} ${ARGS} exited with ${result}, not ${EXIT}")
endif()
string(FIND "${out}${err}" "${EXPECT}" found)
if(found EQUAL -1)
  message(FATAL_ERROR "${PROGRAM} ${ARGS} did not print \"${EXPECT}\"")
endif()
