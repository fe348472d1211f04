# Builds with the sanitizers and, with clang, the instrumentation that fuzzing needs.
#
#   BEVEL_SANITIZE  AddressSanitizer (with LeakSanitizer) and UndefinedBehaviorSanitizer on
#                   everything; the first report ends the program with an error.
#   BEVEL_FUZZ      clang only: coverage instrumentation of everything, for the libFuzzer
#                   targets in tests/fuzz. Builds alone too; with BEVEL_SANITIZE the fuzzers
#                   also catch memory errors.
#
# Included by the top-level CMakeLists.txt before any target is made, so every library, test
# and tool of the build gets the same flags.

option(BEVEL_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(BEVEL_FUZZ "Build the libFuzzer targets in tests/fuzz (clang only)" OFF)

if(BEVEL_SANITIZE)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    message(FATAL_ERROR "BEVEL_SANITIZE needs gcc or clang")
  endif()
  set(bevel_sanitizers -fsanitize=address,undefined -fno-sanitize-recover=all
                       -fno-omit-frame-pointer)
  add_compile_options(${bevel_sanitizers})
  add_link_options(${bevel_sanitizers})
endif()

if(BEVEL_FUZZ AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  # Coverage for the fuzzers' feedback; the fuzz targets add libFuzzer's main when linking.
  # Every other program links the coverage runtime too: without the sanitizers nothing else
  # would bring it, and the instrumented code would not link.
  add_compile_options(-fsanitize=fuzzer-no-link)
  add_link_options(-fsanitize=fuzzer-no-link)
endif()
