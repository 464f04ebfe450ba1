#include "records/AnalysisFactory.h"
#include "records/ModalAnalysisCommand.h"
#include "records/NLDynamicAnalysisCommand.h"

#include <cctype>
#include <ostream>

// ---- mode shapes ----

bool ModalAnalysisCommand::AddTo(AnalysisFactory& store)
{
    const auto& queue = store.Cases();
    if (queue.empty() || queue.front()->IsOfType("ModalAnalysis")) {
        AppendTo(store, this);
    } else {
        InsertAtFrontOf(store, this);
    }
    return true;
}

void ModalAnalysisCommand::WriteGuiCommand(std::ostream& out)
{
    out << "GUI_Analysis  ModeShape  " << name << "  " << Integer(numberOfModes) << "  " << Integer(firstModeId) << "  "
        << Integer(secondModeId) << "  " << Real(firstModeDamping) << "  " << Real(secondModeDamping) << "  ";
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

// A record text names a path when it holds a folder separator or a drive ("C:...").
bool IsPath(const std::string& text)
{
    if (text.find_first_of("/\\") != std::string::npos) return true;
    return text.size() >= 2 && text[1] == ':' && std::isalpha(static_cast<unsigned char>(text[0])) != 0;
}

// The folder a bare record name is joined to: the folder of an absolute model path with its
// closing "/"; empty for a relative model path or none. A relative model path (as given on the
// command line) is relative to the program's working folder, which the engine does not share: it
// runs in the model's folder. A bare name is right there as it stands, while the model path's
// folder joined to it would name a file below the model's folder that does not exist.
std::string FolderOf(const std::string& modelFilePath)
{
    if (modelFilePath.empty() || modelFilePath.front() != '/') return {};
    const std::size_t slash = modelFilePath.rfind('/');
    return modelFilePath.substr(0, slash + 1);
}

std::string Enclosed(const std::string& text)
{
    return NLDynamicAnalysisCommand::NeedsAngleBrackets(text) ? "<" + text + ">" : text;
}

}  // namespace

bool NLDynamicAnalysisCommand::NeedsAngleBrackets(const std::string& text)
{
    return text.find(' ') != std::string::npos && (text.empty() || text.front() != '<');
}

void NLDynamicAnalysisCommand::PrepareRecordPaths()
{
    const std::string folder = FolderOf(modelFilePath);
    for (GroundMotion& motion : directions) {
        motion.guiRecordText = motion.recordFileText;
        motion.engineRecordText = motion.recordFileText;
        if (motion.recordFileText.empty()) continue;
        // A text the user enclosed in brackets names the file inside them.
        std::string file = motion.recordFileText;
        if (file.size() >= 2 && file.front() == '<' && file.back() == '>') file = file.substr(1, file.size() - 2);
        // A bare name lies beside the model file; without a known folder it stays as it is.
        const std::string fullPath = IsPath(file) ? file : folder + file;
        motion.guiRecordText = Enclosed(motion.recordFileText);
        motion.engineRecordText = Enclosed(fullPath);
    }
}

void NLDynamicAnalysisCommand::WriteGuiCommand(std::ostream& out)
{
    PrepareRecordPaths();
    out << (osMethod ? "GUI_Analysis  Dynamic  OS  " : "GUI_Analysis  Dynamic  Newmark  ") << name << "  ";
    for (const GroundMotion& motion : directions) {
        if (!motion.HasRecord()) {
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
        out << name << kPatternSuffixes[i] << "  " << Real(motion.directionFactor) << "  ";
    }
    out << Real(stepLength) << "  " << Integer(steps) << "  " << Real(alpha) << "  " << Real(beta) << "  "
        << Real(beta0) << "  " << EndOfLine;
    for (std::size_t i = 0; i < directions.size(); ++i) {
        const GroundMotion& motion = directions[i];
        if (!motion.HasRecord()) continue;
        out << "LoadPattern  GroundAccel  " << name << kPatternSuffixes[i] << "  " << motion.engineRecordText << "  "
            << Real(motion.timeFactor) << "  " << Real(motion.magnitudeFactor) << EndOfLine;
    }
}
