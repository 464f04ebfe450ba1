#pragma once

#include <string>

// Names around a model file: which reader a file is for, the copy kept before it is opened, and
// the result files the engine writes beside it. Paths keep their case; only a suffix is matched
// without regard to case, so ".ECHO" finds the engine's ".Echo".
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

}  // namespace ModelPaths
