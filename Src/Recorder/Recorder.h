#pragma once

#include <cstdio>
#include <string>
#include <string_view>

// The engine's one sink for messages and result files. It is created first in every run and
// handed to every component, which reports through it.
class Recorder {
public:
    using Piece = std::string_view;

    // Deletes the model's old result files and opens a new "<MODEL>.Echo".
    explicit Recorder(std::string& modelPath);
    virtual ~Recorder();

    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // Bell on standard output, then the pieces on the error stream and in the echo file, each
    // preceded by an empty line. Pieces are written as they stand. Does not end the run.
    virtual void Error(Piece p1 = {}, Piece p2 = {}, Piece p3 = {}, Piece p4 = {}, Piece p5 = {},
                       Piece p6 = {}, Piece p7 = {}, Piece p8 = {}, Piece p9 = {});

    // The pieces on standard output and in the echo file, each followed by a line end.
    virtual void Message(Piece p1 = {}, Piece p2 = {}, Piece p3 = {}, Piece p4 = {}, Piece p5 = {},
                         Piece p6 = {}, Piece p7 = {}, Piece p8 = {}, Piece p9 = {});

    // Deletes, where they exist, the result files of earlier runs of this model.
    virtual void DeleteOldFiles();

    // The fatal exit: Error with the pieces, one key wait, and the run ends with status 1.
    [[noreturn]] void Fatal(Piece p1 = {}, Piece p2 = {}, Piece p3 = {}, Piece p4 = {}, Piece p5 = {},
                            Piece p6 = {}, Piece p7 = {}, Piece p8 = {}, Piece p9 = {});

    // The warning with a key wait: Error with the pieces, "Press any key to continue" (after
    // one blank when the caller's convention has it), one key wait; the run goes on.
    void Warning(bool blankBeforePrompt, Piece p1 = {}, Piece p2 = {}, Piece p3 = {}, Piece p4 = {},
                 Piece p5 = {}, Piece p6 = {}, Piece p7 = {}, Piece p8 = {}, Piece p9 = {});

    // printf-style writing into the echo file.
    void Echo(const char* format, ...) __attribute__((format(printf, 2, 3)));

    const std::string& ModelPath() const { return modelPath; }

    // The open echo file "<MODEL>.Echo"; components that echo their definitions print into it.
    std::FILE* echoFile = nullptr;

private:
    std::string& modelPath;
};
