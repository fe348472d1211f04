# cmake -DPROGRAM=... -DEXPECT=... -P run_headless.cmake
# Runs PROGRAM --headless and fails unless it exits with 0 and its output holds EXPECT.
execute_process(COMMAND ${PROGRAM} --headless
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE result)
message("${out}${err}")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --headless exited with ${result}")
endif()
string(FIND "${out}" "${EXPECT}" found)
if(found EQUAL -1)
  message(FATAL_ERROR "${PROGRAM} --headless did not print \"${EXPECT}\"")
endif()
