# scripts/format.sh with each clang-format it may meet, faked by small stand-ins on a PATH of their
# own, on a copy of the script in a small tree (one source, Src/Drift.cpp). The stand-ins tell their
# version, log every other call and act as clang-format would on a source that differs from the
# style: the dry run names it, -i rewrites it. Version 14 (as clang-format-14 or clang-format) checks
# and formats; clang-format-14 is taken before a clang-format of another version; another version
# (15, 16, one that does not tell) skips the check with a warning naming it and exits 0, and refuses
# to format, naming it, with no source touched.
# Run: cmake -DWORK_DIR=<scratch folder> -P FormatVersionCheck.cmake
cmake_minimum_required(VERSION 3.22)
if(NOT WORK_DIR)
  set(WORK_DIR ${CMAKE_CURRENT_BINARY_DIR}/format_version_check)
endif()
set(script ${CMAKE_CURRENT_LIST_DIR}/../../scripts/format.sh)
find_program(bash_program bash REQUIRED)

# The tools the script runs besides clang-format, linked into each case's PATH.
set(tools dirname find xargs sed sort wc head)
foreach(tool IN LISTS tools)
  find_program(tool_${tool} ${tool} REQUIRED)
endforeach()

set(source_text "int  drift ( ) ;\n")

# Writes an executable stand-in NAME into BIN that prints VERSION_LINE for --version.
function(write_stand_in bin name version_line)
  set(text "#!${bash_program}
if [ \"$1\" = --version ]; then echo '${version_line}'; exit 0; fi
echo \"${name} $*\" >>'${bin}/../calls.log'
for a in \"$@\"; do
  case $a in
    -*) ;;
    *) if [ \"$1\" = -i ]; then echo '// formatted' >>\"$a\"
       else echo \"$a:1:6: warning: code should be clang-formatted [-Wclang-format-violations]\" >&2; fi ;;
  esac
done
")
  file(WRITE ${bin}/../stage/${name} "${text}")
  file(COPY ${bin}/../stage/${name} DESTINATION ${bin}
       FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE)
endfunction()

# One case: CASE's stand-ins (pairs of a program name and its version line), the script run with
# MODE ("--check" or "format"); checks its exit status (0 or "fail"), that its error text holds each
# of the NAMES, whether a stand-in was called to check or format (CALLED: "none", "-14" or "plain")
# and the source's text afterwards (FORMATTED: yes or no).
function(format_case case mode status called formatted)
  cmake_parse_arguments(arg "" "" "STAND_INS;NAMES" ${ARGN})
  set(dir ${WORK_DIR}/${case})
  file(REMOVE_RECURSE ${dir})
  file(MAKE_DIRECTORY ${dir}/tree/scripts ${dir}/tree/Src ${dir}/tree/gui ${dir}/tree/tests ${dir}/tree/bench
                      ${dir}/tree/tools ${dir}/bin ${dir}/stage)
  file(COPY ${script} DESTINATION ${dir}/tree/scripts)
  file(WRITE ${dir}/tree/Src/Drift.cpp "${source_text}")
  file(WRITE ${dir}/calls.log "")
  foreach(tool IN LISTS tools)
    file(CREATE_LINK ${tool_${tool}} ${dir}/bin/${tool} SYMBOLIC)
  endforeach()
  set(stand_ins ${arg_STAND_INS})
  while(stand_ins)
    list(POP_FRONT stand_ins name version_line)
    write_stand_in(${dir}/bin ${name} "${version_line}")
  endwhile()
  set(args)
  if(mode STREQUAL "--check")
    set(args --check)
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E env PATH=${dir}/bin ${bash_program} ${dir}/tree/scripts/format.sh
                          ${args}
                  RESULT_VARIABLE got OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(what "${case} (format.sh ${mode})")
  if(status STREQUAL "fail")
    if(got EQUAL 0)
      message(FATAL_ERROR "${what} exited 0, a failure expected:\n${out}${err}")
    endif()
  elseif(NOT got EQUAL status)
    message(FATAL_ERROR "${what} exited ${got}, ${status} expected:\n${out}${err}")
  endif()
  foreach(name IN LISTS arg_NAMES)
    string(FIND "${err}" "${name}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${what} did not say \"${name}\":\n${out}${err}")
    endif()
  endforeach()
  file(READ ${dir}/calls.log calls)
  if(called STREQUAL "none" AND NOT calls STREQUAL "")
    message(FATAL_ERROR "${what} ran clang-format of another version:\n${calls}")
  elseif(called STREQUAL "-14" AND NOT calls MATCHES "^clang-format-14 ")
    message(FATAL_ERROR "${what} did not run clang-format-14:\n${calls}")
  elseif(called STREQUAL "plain" AND NOT calls MATCHES "^clang-format ")
    message(FATAL_ERROR "${what} did not run clang-format:\n${calls}")
  endif()
  if(calls MATCHES "clang-format-14 " AND calls MATCHES "(^|\n)clang-format ")
    message(FATAL_ERROR "${what} ran two clang-formats:\n${calls}")
  endif()
  file(READ ${dir}/tree/Src/Drift.cpp text)
  if(formatted STREQUAL "yes" AND text STREQUAL source_text)
    message(FATAL_ERROR "${what} did not format the source")
  elseif(formatted STREQUAL "no" AND NOT text STREQUAL source_text)
    message(FATAL_ERROR "${what} changed the source:\n${text}")
  endif()
  message(STATUS "${what}: as expected\n${err}")
endfunction()

set(v14 "Debian clang-format version 14.0.6")
set(v15 "Ubuntu clang-format version 15.0.7")
set(v16 "clang-format version 16.0.6 (https://github.com/llvm/llvm-project 7cbf1a2591520c2491aa35339f227775f4d3adf6)")

# The version setup.sh installs: the check names the drifted source and fails; the formatting
# rewrites it.
format_case(Plain14Check --check fail plain no STAND_INS clang-format "${v14}"
            NAMES "1 C++ source(s) differ" "Src/Drift.cpp")
format_case(Plain14Format format 0 plain yes STAND_INS clang-format "${v14}")
# clang-format-14 beside a clang-format 16: the 14 is run.
format_case(Suffixed14Check --check fail -14 no STAND_INS clang-format "${v16}" clang-format-14 "${v14}"
            NAMES "Src/Drift.cpp")
format_case(Suffixed14Format format 0 -14 yes STAND_INS clang-format "${v16}" clang-format-14 "${v14}")
# Another version alone: the check is skipped with a warning naming it, the formatting refused.
foreach(other 15 16)
  format_case(Other${other}Check --check 0 none no STAND_INS clang-format "${v${other}}"
              NAMES "warning: " "clang-format ${other}.0." ", not 14: the sources' formatting is not checked")
  format_case(Other${other}Format format fail none no STAND_INS clang-format "${v${other}}"
              NAMES "clang-format ${other}.0." ", not 14," "no source was formatted")
endforeach()
# A clang-format that does not tell its version is not taken for 14 either.
format_case(UntoldCheck --check 0 none no STAND_INS clang-format "LLVM (http://llvm.org/)"
            NAMES "warning:" "of a version it does not tell, not 14")
format_case(UntoldFormat format fail none no STAND_INS clang-format "LLVM (http://llvm.org/)"
            NAMES "of a version it does not tell" "no source was formatted")
# None at all: the script says what to install and fails.
format_case(Missing --check fail none no NAMES "clang-format (version 14) is not installed")
