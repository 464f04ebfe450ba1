#pragma once

#include <string>

// Names around a model file: which reader a file is for, the copy kept before it is opened, the
// result files the engine writes beside it and the folder its file dialogs start in. Paths keep
// their case; only a suffix is matched without regard to case, so ".ECHO" finds the engine's
// ".Echo".
namespace ModelPaths {

enum class ModelFileKind {
    Input,    // "ipt": the program's own model file
    Foreign,  // "s2k": a foreign text model
    Other,
};

// By the last three characters of the path, compared without regard to case.
ModelFileKind KindOf(const std::string& path);

// The copy an open keeps of the chosen file: the path with "_COPY" appended after the extension.
std::string OpenCopyPath(const std::string& path);

// The existing file named basePath followed by suffix, the suffix's letters matched whatever
// their case (basePath exactly); basePath + suffix itself when it exists; empty when there is none.
std::string FindWithSuffix(const std::string& basePath, const std::string& suffix);

// The folder a file dialog for one of the model's own files (its results, reports, pictures,
// curves, records) starts in: the folder of the model, given by its file path or its base path,
// when that folder exists; empty while the model has no file (or its folder is gone), which lets
// the dialog start in the folder last used.
std::string DialogFolder(const std::string& modelPath);

}  // namespace ModelPaths
