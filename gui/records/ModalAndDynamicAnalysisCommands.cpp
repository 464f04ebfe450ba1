/*
 * Queues mode-shape cases and writes the text lines of the mode-shape and nonlinear dynamic
 * analyses. Each case has a GUI line, which carries its name, and engine text, which a disabled
 * case leaves out. For a dynamic case the engine writer uses record texts it does not derive
 * itself, so WriteGuiCommand or PrepareRecordPaths has to run before it. The engine's analysis
 * line refers to ground motions by pattern name, and the pattern lines after it tie those names to
 * record files.
 */
#include "records/AnalysisFactory.h"
#include "records/ModalAnalysisCommand.h"
#include "records/NLDynamicAnalysisCommand.h"

#include <cctype>
#include <ostream>

// ---- mode shapes ----

bool ModalAnalysisCommand::AddTo(AnalysisFactory& store)
{
    const auto& queue = store.Cases();
    // The empty test comes first because front() needs an element. With a modal case A already in
    // front, a second one B goes to the end: A, gravity becomes A, gravity, B.
    if (queue.empty() || queue.front()->IsOfType("ModalAnalysis")) {
        AppendTo(store, this);
    } else {
        InsertAtFrontOf(store, this);
    }
    return true;
}

void ModalAnalysisCommand::WriteGuiCommand(std::ostream& out)
{
    out << "GUI_Analysis  ModeShape  " << ModelText::Name(name) << "  " << Integer(numberOfModes) << "  "
        << Integer(firstModeId) << "  " << Integer(secondModeId) << "  " << Real(firstModeDamping) << "  "
        << Real(secondModeDamping) << "  ";
    WriteEnabledFlag(out);
}

void ModalAnalysisCommand::WriteEngineCommand(std::ostream& out)
{
    if (!enabled) return;
    out << "Analysis  ModeShape  " << Integer(numberOfModes) << "  " << Integer(firstModeId) << "  "
        << Integer(secondModeId) << "  " << Real(firstModeDamping) << "  " << Real(secondModeDamping) << "  "
        << EndOfLine;
}

// ---- nonlinear dynamic ----

namespace {

constexpr std::array<const char*, 3> kPatternSuffixes = {"_XGndMot", "_YGndMot", "_ZGndMot"};

std::string Enclosed(const std::string& text)
{
    // A text such as "my record.txt" gains the brackets; "el.txt" has no blank and passes
    // unchanged, as does a text that already starts with a bracket.
    return NLDynamicAnalysisCommand::NeedsAngleBrackets(text) ? "<" + text + ">" : text;
}

}  // namespace

bool NLDynamicAnalysisCommand::NeedsAngleBrackets(const std::string& text)
{
    return text.find(' ') != std::string::npos && (text.empty() || text.front() != '<');
}

void NLDynamicAnalysisCommand::PrepareRecordPaths()
{
    // The engine reads the records from the folder of the input file: a name the user gave
    // relative to the model stays relative on both lines, so that the model moves with its folder.
    for (GroundMotion& motion : directions)
        motion.guiRecordText = motion.engineRecordText = Enclosed(motion.recordFileText);
}

void NLDynamicAnalysisCommand::WriteGuiCommand(std::ostream& out)
{
    PrepareRecordPaths();
    out << (osMethod ? "GUI_Analysis  Dynamic  OS  " : "GUI_Analysis  Dynamic  Newmark  ") << ModelText::Name(name)
        << "  ";
    for (const GroundMotion& motion : directions) {
        if (!motion.HasRecord()) {
            // Four tokens, as many as a direction with a record writes, so the fields after it
            // keep their position.
            out << "none 0 0 0 ";
            continue;
        }
        out << motion.guiRecordText << "  " << Real(motion.timeFactor) << "  " << Real(motion.magnitudeFactor) << "  "
            << Real(motion.directionFactor) << "  ";
    }
    out << Real(stepLength) << "  " << Integer(steps) << "  " << Real(alpha) << "  " << Real(beta) << "  "
        << Real(beta0) << "  ";
    WriteEnabledFlag(out);
}

void NLDynamicAnalysisCommand::WriteEngineCommand(std::ostream& out)
{
    if (!enabled) return;
    out << (osMethod ? "Analysis  Dynamic  OS  " : "Analysis  Dynamic  Newmark  ");
    for (std::size_t i = 0; i < directions.size(); ++i) {
        const GroundMotion& motion = directions[i];
        if (!motion.HasRecord()) {
            out << "none  0  ";
            continue;
        }
        if (NamesUndefinedMotion(i)) {
            out << ModelText::Name(undefinedMotions[i]) << "  " << Real(motion.directionFactor) << "  ";
            continue;
        }
        out << ModelText::Name(name + kPatternSuffixes[i]) << "  " << Real(motion.directionFactor) << "  ";
    }
    out << Real(stepLength) << "  " << Integer(steps) << "  " << Real(alpha) << "  " << Real(beta) << "  "
        << Real(beta0) << "  " << EndOfLine;
    for (std::size_t i = 0; i < directions.size(); ++i) {
        const GroundMotion& motion = directions[i];
        // Holds for just those directions that the loop above named by case name and suffix, so
        // each such name gets its definition. With a record in X alone, case EQ refers to
        // EQ_XGndMot, has "none  0" for Y and Z, and adds one pattern line.
        if (!WritesOwnMotion(i)) continue;
        out << "LoadPattern  GroundAccel  " << ModelText::Name(name + kPatternSuffixes[i]) << "  "
            << motion.engineRecordText << "  " << Real(motion.timeFactor) << "  " << Real(motion.magnitudeFactor)
            << EndOfLine;
    }
}
