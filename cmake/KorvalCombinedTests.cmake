# Test files compiled several to a translation unit.
#
#   korval_combine_test_files(<out_var> [BATCH <n>] <source>...)
#
# <n> is 16 when not given.
# Nearly all of a test file's compile time goes into the headers it shares with every other test
# file (GoogleTest, the standard library, Qt) and the templates they instantiate; compiling
# <n> files together pays that once. Unlike CMake's own unity build, each file keeps its own
# names: it is included inside a namespace of its own, so two files may both have a helper
# `MakeFrame` or a constant `E` in their anonymous namespaces. The headers a file includes are
# included first, outside every namespace; the file's own #include lines then find them already
# included (every header of this project has `#pragma once`).
#
# Files are grouped by folder, in name order, so a new file regroups only its own folder. A file
# with its own main() stays on its own. <out_var> receives the sources to compile: the combined
# files and the files left on their own. A combined file is written by the build
# (cmake/KorvalCombineFiles.cmake) whenever one of its test files changes, and keeps its time
# stamp when its text stays the same. Errors and line tables still name the test files.
function(korval_combine_test_files out_var)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "BATCH" "")
  if(NOT arg_BATCH)
    set(arg_BATCH 16)
  endif()
  set(result)
  set(folders)
  foreach(source IN LISTS arg_UNPARSED_ARGUMENTS)
    get_filename_component(source "${source}" ABSOLUTE)
    file(STRINGS "${source}" mains REGEX "^int main\\(" LIMIT_COUNT 1)
    if(mains)
      list(APPEND result "${source}")
      continue()
    endif()
    get_filename_component(folder "${source}" DIRECTORY)
    string(MAKE_C_IDENTIFIER "${folder}" key)
    if(NOT DEFINED files_${key})
      list(APPEND folders "${folder}")
    endif()
    list(APPEND files_${key} "${source}")
  endforeach()

  set(out_dir "${CMAKE_CURRENT_BINARY_DIR}/combined")
  set(script "${CMAKE_SOURCE_DIR}/cmake/KorvalCombineFiles.cmake")
  foreach(folder IN LISTS folders)
    string(MAKE_C_IDENTIFIER "${folder}" key)
    set(files ${files_${key}})
    list(SORT files)
    file(RELATIVE_PATH folder_name "${CMAKE_SOURCE_DIR}" "${folder}")
    string(MAKE_C_IDENTIFIER "${folder_name}" folder_id)
    list(LENGTH files count)
    set(batch 0)
    set(first 0)
    while(first LESS count)
      math(EXPR last "${first} + ${arg_BATCH} - 1")
      if(last GREATER_EQUAL count)
        math(EXPR last "${count} - 1")
      endif()
      set(members)
      foreach(index RANGE ${first} ${last})
        list(GET files ${index} source)
        list(APPEND members "${source}")
      endforeach()
      set(combined "${out_dir}/${folder_id}_${batch}.cpp")
      string(REPLACE ";" "|" member_arg "${members}")
      add_custom_command(OUTPUT "${combined}"
                         COMMAND "${CMAKE_COMMAND}" "-DOUTPUT=${combined}" "-DFILES=${member_arg}" -P "${script}"
                         DEPENDS ${members} "${script}"
                         COMMENT "Combining ${folder_name} test files (${batch})" VERBATIM)
      # A test file's fixtures live in its anonymous namespace, which is no longer the main file's.
      # (GCC warns of it; Clang has no such warning.)
      set_source_files_properties("${combined}" PROPERTIES COMPILE_OPTIONS "$<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>")
      list(APPEND result "${combined}")
      math(EXPR batch "${batch} + 1")
      math(EXPR first "${last} + 1")
    endwhile()
  endforeach()
  set(${out_var} ${result} PARENT_SCOPE)
endfunction()
