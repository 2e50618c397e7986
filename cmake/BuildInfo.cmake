# Writes the build's description header at build time, touching it only when it
# changes: the commit moves without a new configure.
execute_process(COMMAND git -C "${SOURCE_DIR}" describe --always --dirty --abbrev=12
                OUTPUT_VARIABLE EGGSPIN_COMMIT OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
if(failed OR EGGSPIN_COMMIT STREQUAL "")
  set(EGGSPIN_COMMIT "unknown")
endif()
set(content "#pragma once\n// Generated at build time.\n#define EGGSPIN_COMMIT \"${EGGSPIN_COMMIT}\"\n#define EGGSPIN_BUILD_TYPE \"${BUILD_TYPE}\"\n")
set(old "")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
endif()
if(NOT old STREQUAL content)
  file(WRITE "${OUTPUT}" "${content}")
endif()
