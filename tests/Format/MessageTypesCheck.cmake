# The engine's messages can only be printed as entries of its table of messages
# (Src/Format/EngineMessages.def): small sources against the engine's headers are compiled, and
# each one that would print a text of its own (a literal, a text built in a stream, handed
# through a lambda, or written on the error stream directly), or fill an entry's holes with values
# of other types, or print an entry through an operation that is not its own, must fail to
# compile, naming why; the sources that use the entries as they are meant compile. Run as
#
#   cmake -DCXX=<compiler> -DSRC_DIR=<Src> -DWORK_DIR=<folder> -P MessageTypesCheck.cmake
cmake_minimum_required(VERSION 3.22)

foreach(variable CXX SRC_DIR WORK_DIR)
  if(NOT ${variable})
    message(FATAL_ERROR "MessageTypesCheck.cmake needs -D${variable}=...")
  endif()
endforeach()
file(MAKE_DIRECTORY "${WORK_DIR}")

set(prelude "#include \"Recorder/Recorder.h\"
#include \"Utility/Console.h\"
#include <sstream>
#include <string>
")
set(faults 0)

# check(<name> <expected: "compiles" or a text the compiler's error names> <body>)
function(check name expected body)
  set(file "${WORK_DIR}/${name}.cpp")
  file(WRITE "${file}" "${prelude}\nvoid Check(Recorder& r, const std::string& n, int k)\n{\n${body}\n}\n")
  execute_process(COMMAND "${CXX}" -std=c++20 -fsyntax-only "-I${SRC_DIR}" "${file}"
                  RESULT_VARIABLE result ERROR_VARIABLE said OUTPUT_VARIABLE out)
  if(expected STREQUAL "compiles")
    if(NOT result EQUAL 0)
      message("${name}: does not compile, but must:\n${said}")
      math(EXPR faults "${faults} + 1")
    endif()
  elseif(result EQUAL 0)
    message("${name}: compiles, but must not (${expected})")
    math(EXPR faults "${faults} + 1")
  else()
    string(FIND "${said}" "${expected}" at)
    if(at EQUAL -1)
      message("${name}: fails to compile, but not naming \"${expected}\":\n${said}")
      math(EXPR faults "${faults} + 1")
    endif()
  endif()
  set(faults ${faults} PARENT_SCOPE)
endfunction()

check(entries_as_meant compiles [[
    r.Say(Msg::kDOFNodeUnknown, n);
    r.Say(Msg::kMethodsPerformed, k);
    Console::Say(Msg::kSteelBadTrialStrain);
    const Msg::Text detail = Msg::Make(Msg::kNoSuchMaterial, n);
    if (k > 1) r.Fatal(detail, Msg::kElementMaterialUnknown, n);
    if (k > 2) Console::Fatal(Msg::kMatrixNotSquare, k, k);
    r.Fatal(Msg::kNoAnalysis);]])
check(a_sentence_of_its_own "no matching function" [[
    r.Fatal("The frobnicator has stopped!\nExit execute!");]])
check(a_text_built_in_a_stream "no matching function" [[
    std::ostringstream text;
    text << "Node " << n << " is lost!";
    r.Say(text.str());]])
check(a_text_through_a_lambda "no matching function" [[
    const auto say = [&r](const std::string& text) { r.Say(text); };
    say("Node " + n + " is lost!");]])
check(straight_onto_the_error_stream "Err" [[
    Console::Err() << "Node " << n << " is lost!\n";]])
check(a_literal_in_a_text_hole "TheValuesDoNotFitTheEntrysHoles" [[
    r.Say(Msg::kDOFNodeUnknown, "N1 and the rest of a sentence");]])
check(a_real_in_a_text_hole "TheValuesDoNotFitTheEntrysHoles" [[
    r.Say(Msg::kDOFNodeUnknown, 3.5);]])
check(a_hole_left_empty "TheValuesDoNotFitTheEntrysHoles" [[
    r.Say(Msg::kDOFNodeUnknown);]])
check(a_warning_as_a_stop "TheEntryIsNoneForThisOperation" [[
    r.Fatal(Msg::kDOFNodeUnknown, n);]])
check(a_stop_that_goes_on "TheEntryIsNoneForThisOperation" [[
    r.Say(Msg::kNoAnalysis);]])
check(a_part_printed_alone "TheEntryIsNoneForThisOperation" [[
    Console::Say(Msg::kDidYouMean, n);]])
check(an_entry_chosen_as_the_run_goes "constant" [[
    const Msg::Id entry = k > 0 ? Msg::kDOFNodeUnknown : Msg::kMassNodeUnknown;
    r.Say(entry, n);]])

if(faults GREATER 0)
  message(FATAL_ERROR "${faults} check(s) of the message operations' types failed")
endif()
