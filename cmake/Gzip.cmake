# cmake -DINPUT=<file> -DOUTPUT=<file.gz> -P Gzip.cmake: one file compressed with gzip, as Debian keeps manual
# pages; done by CMake itself, so no gzip program is needed.
file(ARCHIVE_CREATE OUTPUT ${OUTPUT} PATHS ${INPUT} FORMAT raw COMPRESSION GZip)
