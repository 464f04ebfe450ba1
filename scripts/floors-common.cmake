# What the floor checks of the engine (check-engine-floors.cmake) and of the graphical program
# (check-gui-floors.cmake) share: every include of every source under a tree, however it is spelt
# (quotes or brackets, "#  include", a path climbing up with "..", continued over lines), found
# where the compiler finds it and named by the folder it lands in, is checked against the
# caller's table. Included by the two scripts, which set the table and call
#
#   korval_check_floors(TREE <folder> SHOWN <name in messages> ROOTS <include roots...>
#                       FLOORS <floors...> RESULT <variable>)
#
# TREE is the tree checked, one of the include ROOTS (the compiler's include folders, searched in
# order, after the including file's own folder for a quoted name). FLOORS lists the tree's folders.
# From the caller's scope: uses_<floor>, the folders a floor may include besides itself;
# floor_of_<folder>, for a folder that stands on another's floor; exceptions, the includes
# allowed outside the table ("<file> -> <include>", paths below their roots); open_folders, the
# folders every floor may include. Each include outside the table is reported as
# "<SHOWN>/<file>:<line>: #include <include>: <folder> may not include <folder>", each folder on
# no floor as "<SHOWN>/<file>: folder <folder> is on no floor of <script>"; RESULT receives how
# many were reported.
#
# The sources read: every file under the tree with a C or C++ name (.h .hh .hpp .hxx .h++ .inl
# .ipp .tpp .tcc .txx .inc .c .cc .cpp .cxx .c++ .cppm .ixx, in either case), and every file of
# the tree that one of them includes, whatever its name, and so on. Every path is judged where it
# lands: a linked folder or file (a symbolic link) by the real folder it leads to, both for the
# file that includes and for the file included; the links themselves are not walked, since what
# they lead to is read at its own place.
#
# What the checks cannot see: an include whose name comes from a macro ("#include HEADER"); a
# file of another name that no source of the tree includes (a file the build compiles under an
# unusual name, or one included only from the other program's tree); a path the build adds
# besides the ROOTS. An include inside "#if 0" or a block comment is read as if it were compiled.
function(korval_check_floors)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "TREE;SHOWN;RESULT" "ROOTS;FLOORS")
  get_filename_component(tree "${arg_TREE}" ABSOLUTE)
  file(REAL_PATH "${tree}" tree)
  set(roots "")
  foreach(root IN LISTS arg_ROOTS)
    get_filename_component(root "${root}" ABSOLUTE)
    file(REAL_PATH "${root}" root)
    list(APPEND roots "${root}")
  endforeach()
  list(GET roots 0 first_root)
  set(floors ${arg_FLOORS})
  get_filename_component(script "${CMAKE_SCRIPT_MODE_FILE}" NAME)

  # The sources by name, at their real places (links to folders are listed, not walked).
  file(GLOB_RECURSE entries LIST_DIRECTORIES false "${tree}/*")
  set(queue "")
  foreach(entry IN LISTS entries)
    get_filename_component(name "${entry}" NAME)
    string(TOLOWER "${name}" name)
    if(IS_DIRECTORY "${entry}" OR NOT name MATCHES "\\.(h|hh|hpp|hxx|h\\+\\+|inl|ipp|tpp|tcc|txx|inc|c|cc|cpp|cxx|c\\+\\+|cppm|ixx)$")
      continue()
    endif()
    file(REAL_PATH "${entry}" real)
    list(APPEND queue "${real}")
  endforeach()
  list(REMOVE_DUPLICATES queue)
  list(SORT queue)
  foreach(real IN LISTS queue)
    string(MD5 key "${real}")
    set(queued_${key} TRUE)
  endforeach()
  list(LENGTH queue queued)
  set(next 0)
  set(faults 0)
  # The included files of the tree join the queue as they are found.
  while(next LESS queued)
    list(GET queue ${next} real)
    math(EXPR next "${next} + 1")
    cmake_path(IS_PREFIX tree "${real}" NORMALIZE in_tree)
    if(NOT in_tree OR IS_DIRECTORY "${real}")
      continue()  # a link out of the tree: judged where it is included
    endif()
    file(RELATIVE_PATH source "${tree}" "${real}")
    string(REGEX MATCH "^[^/]+" folder "${source}")
    if(source STREQUAL folder)
      continue()  # a file at the top of the tree (none today) stands on no floor
    endif()
    set(floor ${folder})
    if(DEFINED floor_of_${folder})
      set(floor ${floor_of_${folder}})
    endif()
    if(NOT floor IN_LIST floors)
      message("${arg_SHOWN}/${source}: folder ${folder} is on no floor of scripts/${script}")
      math(EXPR faults "${faults} + 1")
      continue()
    endif()
    file(READ "${real}" text)
    get_filename_component(source_dir "${real}" DIRECTORY)
    # The file is read whole and cut into lines here: the characters CMake's lists treat
    # specially (";", "[", "]", "\\") become spaces first, so an unclosed bracket or a trailing
    # backslash in the code cannot join lines. A line continued by a backslash is marked before
    # that and joined to the next below, as the preprocessor joins it; it is reported at its
    # first line.
    string(ASCII 1 continued)
    string(REPLACE "\r" "" text "${text}")
    string(REPLACE "\\\n" "${continued}\n" text "${text}")
    foreach(special ";" "[" "]" "\\")
      string(REPLACE "${special}" " " text "${text}")
    endforeach()
    string(REPLACE "\n" ";" lines "${text}")
    set(number 0)
    set(joined "")
    foreach(line IN LISTS lines)
      math(EXPR number "${number} + 1")
      if(joined STREQUAL "")
        set(first ${number})
      endif()
      string(APPEND joined "${line}")
      if(joined MATCHES "${continued}$")
        string(REPLACE "${continued}" "" joined "${joined}")
        continue()
      endif()
      set(line "${joined}")
      set(joined "")
      # Every spelling the compiler takes: spaces around "#" and "include", quotes or brackets.
      if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*(\"([^\"]*)\"|<([^>]*)>)")
        continue()
      endif()
      if(CMAKE_MATCH_2)
        set(written "\"${CMAKE_MATCH_2}\"")
        set(path "${CMAKE_MATCH_2}")
        set(quoted TRUE)
      else()
        set(written "<${CMAKE_MATCH_3}>")
        set(path "${CMAKE_MATCH_3}")
        set(quoted FALSE)
      endif()
      # Where the compiler finds it: a quoted name first beside the including file, then every
      # name below the include roots in order; the first place where the file exists, with ".."
      # and every link resolved, names the folder it lands in. A file of the tree found so is read
      # too when it is not yet, whatever its name. A name found nowhere (a system header, or a
      # planted include of a test tree) is judged as it is spelt: with "." or ".." in it resolved
      # beside the including file when quoted and from the first root when bracketed, any other
      # by its first folder.
      unset(found)
      set(places "")
      if(quoted)
        list(APPEND places "${source_dir}")
      endif()
      list(APPEND places ${roots})
      foreach(place IN LISTS places)
        if(EXISTS "${place}/${path}" AND NOT IS_DIRECTORY "${place}/${path}")
          file(REAL_PATH "${place}/${path}" found)
          break()
        endif()
      endforeach()
      if(DEFINED found)
        string(MD5 key "${found}")
        cmake_path(IS_PREFIX tree "${found}" NORMALIZE in_tree)
        if(in_tree AND NOT queued_${key})
          set(queued_${key} TRUE)
          list(APPEND queue "${found}")
          math(EXPR queued "${queued} + 1")
        endif()
      endif()
      set(dotted FALSE)
      if(path MATCHES "(^|/)\\.\\.?(/|$)")
        set(dotted TRUE)
      endif()
      if(DEFINED found)
        # found where the compiler finds it
      elseif(dotted AND quoted)
        cmake_path(ABSOLUTE_PATH path BASE_DIRECTORY "${source_dir}" NORMALIZE OUTPUT_VARIABLE found)
      elseif(dotted)
        cmake_path(ABSOLUTE_PATH path BASE_DIRECTORY "${first_root}" NORMALIZE OUTPUT_VARIABLE found)
      else()
        if(NOT path MATCHES "^([^/]+)/")
          continue()  # a system header or a file beside the including one
        endif()
        set(include "${path}")
        set(target "${CMAKE_MATCH_1}")
        # A bracketed name is a system or library header unless it names a folder of a root.
        if(NOT quoted AND NOT target IN_LIST floors)
          set(in_root FALSE)
          foreach(root IN LISTS roots)
            if(IS_DIRECTORY "${root}/${target}")
              set(in_root TRUE)
            endif()
          endforeach()
          if(NOT in_root)
            continue()
          endif()
        endif()
      endif()
      if(DEFINED found)
        set(within "")
        foreach(root IN LISTS roots)
          cmake_path(IS_PREFIX root "${found}" NORMALIZE in_root)
          if(in_root AND within STREQUAL "")
            set(within "${root}")
          endif()
        endforeach()
        if(within STREQUAL "")
          set(include "${path}")  # climbed out of every root: refused below
          set(target "${path}")
        else()
          file(RELATIVE_PATH include "${within}" "${found}")
          if(include MATCHES "^([^/]+)/")
            set(target "${CMAKE_MATCH_1}")
          else()
            continue()  # a file at the top of a root stands on no floor
          endif()
        endif()
      endif()
      if(target STREQUAL folder OR target IN_LIST open_folders OR target IN_LIST uses_${floor})
        continue()
      endif()
      if("${source} -> ${include}" IN_LIST exceptions)
        continue()
      endif()
      message("${arg_SHOWN}/${source}:${first}: #include ${written}: ${folder} may not include ${target}")
      math(EXPR faults "${faults} + 1")
    endforeach()
  endwhile()
  set(${arg_RESULT} ${faults} PARENT_SCOPE)
endfunction()
