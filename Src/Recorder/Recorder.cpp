#include "Recorder/Recorder.h"

#include "Utility/Console.h"
#include "Utility/ModelFiles.h"

#include <cstdarg>
#include <filesystem>
#include <ostream>
#include <string>
#include <system_error>

namespace {

void WritePiece(std::string_view piece, std::FILE* file)
{
    if (!piece.empty()) std::fwrite(piece.data(), 1, piece.size(), file);
}

}  // namespace

Recorder::Recorder(std::string& path) : modelPath(path)
{
    DeleteOldFiles();
    const auto echoName = ModelFiles::Name(modelPath, ".Echo");
    echoFile = std::fopen(echoName.c_str(), "a");
    if (echoFile == nullptr) {
        // The messages must still reach the console; the echo text goes nowhere.
        Console::Err() << "\nCannot create the echo file " << echoName.string()
                       << "; messages go to the console only." << std::endl;
        echoFile = std::fopen("/dev/null", "w");
    }
}

Recorder::~Recorder()
{
    if (echoFile != nullptr) std::fclose(echoFile);
}

void Recorder::Error(Piece p1, Piece p2, Piece p3, Piece p4, Piece p5, Piece p6, Piece p7, Piece p8, Piece p9)
{
    const Piece pieces[] = {p1, p2, p3, p4, p5, p6, p7, p8, p9};
    Console::Out() << '\a' << std::flush;
    std::ostream& err = Console::Err();
    err << std::endl;
    for (Piece p : pieces) err << p;
    err << std::endl;
    if (echoFile != nullptr) {
        std::fputc('\n', echoFile);
        for (Piece p : pieces) WritePiece(p, echoFile);
        std::fputc('\n', echoFile);
        std::fflush(echoFile);
    }
}

void Recorder::Message(Piece p1, Piece p2, Piece p3, Piece p4, Piece p5, Piece p6, Piece p7, Piece p8, Piece p9)
{
    const Piece pieces[] = {p1, p2, p3, p4, p5, p6, p7, p8, p9};
    std::ostream& out = Console::Out();
    for (Piece p : pieces) out << p;
    out << std::endl;
    if (echoFile != nullptr) {
        for (Piece p : pieces) WritePiece(p, echoFile);
        std::fputc('\n', echoFile);
    }
}

void Recorder::Fatal(Piece p1, Piece p2, Piece p3, Piece p4, Piece p5, Piece p6, Piece p7, Piece p8, Piece p9)
{
    Error(p1, p2, p3, p4, p5, p6, p7, p8, p9);
    Console::FatalExit();
}

void Recorder::Warning(bool blankBeforePrompt, Piece p1, Piece p2, Piece p3, Piece p4, Piece p5, Piece p6,
                       Piece p7, Piece p8, Piece p9)
{
    Error(p1, p2, p3, p4, p5, p6, p7, p8, p9);
    Console::Out() << (blankBeforePrompt ? " Press any key to continue" : "Press any key to continue")
                   << std::endl;
    Console::WaitKey();
}

void Recorder::Echo(const char* format, ...)
{
    if (echoFile == nullptr) return;
    va_list args;
    va_start(args, format);
    std::vfprintf(echoFile, format, args);
    va_end(args);
}

void Recorder::DeleteOldFiles()
{
    std::error_code ec;
    auto remove = [&](const std::string& suffix) { std::filesystem::remove(ModelFiles::Name(modelPath, suffix), ec); };

    for (const char* s : {".Echo", ".Element", ".NodeAbsDisp", ".NodeRelDisp", ".NodeRelVel", ".NodeRelAcc",
                          ".SectionX", ".SectionY", ".SectionZ", ".Energy", ".NodeEnvelope", ".ElemEnvelope"})
        remove(s);
    remove(".showNode");
    for (int k = 1; k <= 50; ++k) remove(".showNode" + std::to_string(k));
    remove(".showElem");
    for (int k = 1; k <= 49; ++k) remove(".showElem" + std::to_string(k));
    for (const char* s : {".NodeDisRecord", ".ElemRecord", ".NodeVelRecord", ".NodeAccRecord", ".Eigen", ".BRINEL",
                          ".showMode", ".showEngy", ".DuctilityIndex", ".DamageIndex", ".NodeAbsVel", ".NodeAcc"})
        remove(s);
}
