# Compiles two one-line sources with a layer's include directories: an engine header must be found
# (so the directories are the real ones) and HEADER must not be.
# Inputs: COMPILER, INCLUDES (directories joined by "|"), HEADER, WORK (a scratch folder).
string(REPLACE "|" ";" dirs "${INCLUDES}")
set(flags -std=c++20 -fsyntax-only)
foreach(dir IN LISTS dirs)
  list(APPEND flags "-I${dir}")
endforeach()
file(MAKE_DIRECTORY "${WORK}")

function(probe name text out_result out_output)
  file(WRITE "${WORK}/${name}.cpp" "${text}\n")
  execute_process(COMMAND ${COMPILER} ${flags} "${WORK}/${name}.cpp"
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  set(${out_result} "${result}" PARENT_SCOPE)
  set(${out_output} "${output}" PARENT_SCOPE)
endfunction()

probe(found "#include \"engine/core/GameObject.h\"" result output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "an engine header does not compile with these directories:\n${output}")
endif()
probe(hidden "#include \"${HEADER}\"" result output)
string(REGEX MATCH "${HEADER}'?:? (No such file|file not found)" missing "${output}")
if(result EQUAL 0 OR NOT missing)
  message(FATAL_ERROR "${HEADER} is visible from this layer's include root:\n${output}")
endif()
message(STATUS "${HEADER} stays hidden")
