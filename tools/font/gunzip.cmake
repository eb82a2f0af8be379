# Decompresses IN (a gzip file) into OUT with the system's gzip; fails the build if it cannot.
execute_process(COMMAND gzip -dc ${IN} OUTPUT_FILE ${OUT} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "Could not decompress ${IN} (gzip -dc: ${rc})")
endif()
