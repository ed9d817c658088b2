# The ARM64 build's import libraries, made at configure time: for each DLL
# that the launcher links (pellworth_base's link libraries, and msvcrt for
# the start-up's text formatting), the names that Debian's x86-64 mingw
# import library of the same DLL imports, written to a .def list and made an
# ARM64 import library by llvm-dlltool. Nothing is kept by hand, so the lists
# follow the system's as Debian's packages give it.
#   pellworth_arm64_imports(DIR library...): DIR/lib<library>.a for each.
function(pellworth_arm64_imports dir)
  file(MAKE_DIRECTORY ${dir})
  foreach(library IN LISTS ARGN)
    set(source /usr/x86_64-w64-mingw32/lib/lib${library}.a)
    if(NOT EXISTS ${source})
      message(FATAL_ERROR "no import library ${source} to list ${library}.dll's names from")
    endif()
    set(def ${dir}/${library}.def)
    set(output ${dir}/lib${library}.a)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
    if(EXISTS ${output} AND NOT ${source} IS_NEWER_THAN ${output})
      continue()
    endif()
    execute_process(COMMAND ${PELLWORTH_NM} --defined-only --format=just-symbols ${source}
      OUTPUT_VARIABLE symbols RESULT_VARIABLE failed ERROR_VARIABLE errors)
    if(failed)
      message(FATAL_ERROR "${PELLWORTH_NM} ${source}: ${errors}")
    endif()
    # An imported function defines its name and __imp_ before it; data, only
    # the __imp_ name.
    string(REPLACE "\n" ";" symbols "${symbols}")
    list(REMOVE_DUPLICATES symbols)
    set(lines "LIBRARY ${library}.dll\nEXPORTS\n")
    set(count 0)
    foreach(symbol IN LISTS symbols)
      if(symbol MATCHES "^__imp_(.+)$")
        set(name ${CMAKE_MATCH_1})
        list(FIND symbols "${name}" code)
        if(code LESS 0)
          string(APPEND lines "${name} DATA\n")
        else()
          string(APPEND lines "${name}\n")
        endif()
        math(EXPR count "${count} + 1")
      endif()
    endforeach()
    if(count EQUAL 0)
      message(FATAL_ERROR "${source} lists no imported names")
    endif()
    file(WRITE ${def} "${lines}")
    execute_process(COMMAND ${PELLWORTH_DLLTOOL} -m arm64 -d ${def} -l ${output}
      RESULT_VARIABLE failed ERROR_VARIABLE errors)
    if(failed)
      message(FATAL_ERROR "${PELLWORTH_DLLTOOL} ${def}: ${errors}")
    endif()
  endforeach()
endfunction()
