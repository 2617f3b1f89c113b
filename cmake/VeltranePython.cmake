# veltrane_find_python(<var> <module>...): the first interpreter that
# imports every module, or "" in <var>. Debian's /usr/bin/python3 is tried
# first: the python3 on PATH may be another one without the modules.
function(veltrane_find_python out)
  string(REPLACE ";" ", " imports "${ARGN}")
  foreach(py /usr/bin/python3 python3)
    find_program(candidate NAMES ${py} NO_CACHE)
    if(candidate)
      execute_process(COMMAND ${candidate} -c "import ${imports}" RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
      if(rc EQUAL 0)
        set(${out} ${candidate} PARENT_SCOPE)
        return()
      endif()
    endif()
    unset(candidate)
  endforeach()
  set(${out} "" PARENT_SCOPE)
endfunction()
