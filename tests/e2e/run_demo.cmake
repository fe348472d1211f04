# Runs a program (bevel-demo, bevel-gallery) once in a fresh folder of the build tree and checks how it ended.
#
#   cmake -DDEMO=path/to/program -DARGS="--headless|--script|file" -DWORK_DIR=folder
#         -DEXPECT_CODE=0 [-DEXPECT_STDERR=regex] [-DEXPECT_FILES="a.png|b.png"]
#         [-DNO_DISPLAY=ON] -P run_demo.cmake
#
# Lists use "|". The folder holds alpha.txt, beta.txt and sub/inner.txt for the scripts that
# browse with the file requester; screenshots land in it. NO_DISPLAY hides every display.
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}/sub")
file(WRITE "${WORK_DIR}/alpha.txt" "alpha\n")
file(WRITE "${WORK_DIR}/beta.txt" "beta\n")
file(WRITE "${WORK_DIR}/sub/inner.txt" "inner\n")

# The X11 driver with no X display fails for certain, also on a desktop.
if(NO_DISPLAY)
  unset(ENV{DISPLAY})
  unset(ENV{WAYLAND_DISPLAY})
  set(ENV{SDL_VIDEODRIVER} x11)
endif()

# Every message names the program that ran and how, so a failure says which one failed.
get_filename_component(program "${DEMO}" NAME_WE)
string(REPLACE "|" " " run "${program} ${ARGS}")
string(REPLACE "|" ";" args "${ARGS}")
execute_process(COMMAND "${DEMO}" ${args}
                WORKING_DIRECTORY "${WORK_DIR}"
                RESULT_VARIABLE code
                OUTPUT_VARIABLE out
                ERROR_VARIABLE err
                TIMEOUT 100)
message("${run}: exit code ${code}\n${out}${err}")

if(NOT code STREQUAL EXPECT_CODE)
  message(FATAL_ERROR "${run}: expected exit code ${EXPECT_CODE}, got ${code}")
endif()
if(DEFINED EXPECT_STDERR AND NOT EXPECT_STDERR STREQUAL "" AND NOT err MATCHES "${EXPECT_STDERR}")
  message(FATAL_ERROR "${run}: stderr does not match: ${EXPECT_STDERR}")
endif()
string(REPLACE "|" ";" files "${EXPECT_FILES}")
foreach(file IN LISTS files)
  if(NOT EXISTS "${WORK_DIR}/${file}")
    message(FATAL_ERROR "${run}: the run did not write ${file}")
  endif()
endforeach()
