# Runs the font tool once and checks its outcome:
#   cmake -DTOOL=... -DARGS="a|b|c" -DEXIT=1 -DERROR=regex [-DOUTPUT=file -DMADE=0|1] -P run_tool.cmake
# EXIT is the exit code wanted, ERROR a regular expression that standard error must match
# (empty: anything), OUTPUT a file that must (MADE 1) or must not (MADE 0) exist afterwards.
if(DEFINED OUTPUT)
  file(REMOVE ${OUTPUT})
endif()
get_filename_component(program "${TOOL}" NAME_WE)
string(REPLACE "|" " " run "${program} ${ARGS}")
string(REPLACE "|" ";" ARGS "${ARGS}")
execute_process(COMMAND ${TOOL} ${ARGS} RESULT_VARIABLE code ERROR_VARIABLE err
                OUTPUT_VARIABLE out)
if(NOT code EQUAL EXIT)
  message(FATAL_ERROR "${run}: exit code ${code}, wanted ${EXIT}; standard error:\n${err}")
endif()
if(ERROR AND NOT err MATCHES "${ERROR}")
  message(FATAL_ERROR "${run}: standard error does not match \"${ERROR}\":\n${err}")
endif()
if(DEFINED OUTPUT)
  if(MADE AND NOT EXISTS ${OUTPUT})
    message(FATAL_ERROR "${run}: ${OUTPUT} was not written")
  elseif(NOT MADE AND EXISTS ${OUTPUT})
    message(FATAL_ERROR "${run}: ${OUTPUT} was left behind")
  endif()
endif()
message(STATUS "${err}")
