# Turns the list of Qt's texts (one per line; blank lines and lines starting with "#" are skipped; "\n" stands
# for a line feed) into marked texts that xgettext reads like any source.
# Run as: cmake -DINPUT=list -DOUTPUT=file -P qtmessages.cmake
file(STRINGS ${INPUT} lines ENCODING UTF-8)
set(out "// Generated from the list of Qt's texts; do not edit.\n")
foreach(line IN LISTS lines)
  if(line STREQUAL "" OR line MATCHES "^#")
    continue()
  endif()
  string(REPLACE "\\" "\\\\" line "${line}")
  # "\n" in the list stands for a line feed: it stays an escape of the generated source.
  string(REPLACE "\\\\n" "\\n" line "${line}")
  string(REPLACE "\"" "\\\"" line "${line}")
  string(APPEND out "N_(\"${line}\")\n")
endforeach()
file(WRITE ${OUTPUT} "${out}")
