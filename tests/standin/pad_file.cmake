# cmake -DFILE=<path> -DSIZE=<bytes> -P pad_file.cmake
# Appends a fixed repeating text to FILE until it is exactly SIZE bytes long, so the
# same input always gives the same padded file.
if(NOT DEFINED FILE OR NOT DEFINED SIZE)
  message(FATAL_ERROR "usage: cmake -DFILE=<path> -DSIZE=<bytes> -P pad_file.cmake")
endif()

file(SIZE "${FILE}" current)
if(current GREATER SIZE)
  message(FATAL_ERROR "${FILE} is ${current} bytes, more than the ${SIZE} to pad to")
endif()
math(EXPR missing "${SIZE} - ${current}")

set(chunk_size 1048576)
set(line "KELMO stand-in installer padding...............................\n")  # 64 bytes
string(LENGTH "${line}" line_size)
math(EXPR lines_per_chunk "${chunk_size} / ${line_size}")
string(REPEAT "${line}" ${lines_per_chunk} chunk)

while(missing GREATER_EQUAL chunk_size)
  file(APPEND "${FILE}" "${chunk}")
  math(EXPR missing "${missing} - ${chunk_size}")
endwhile()
if(missing GREATER 0)
  string(SUBSTRING "${chunk}" 0 ${missing} tail)
  file(APPEND "${FILE}" "${tail}")
endif()

file(SIZE "${FILE}" padded)
if(NOT padded EQUAL SIZE)
  message(FATAL_ERROR "padding ${FILE} gave ${padded} bytes, not ${SIZE}")
endif()
