#pragma once

#include "Commander/Commander.h"

#include <string_view>

class SpaceModel;

// Commanders of the "Output" lines.
class OutputCommander : public KeywordCommander {
public:
    using KeywordCommander::KeywordCommander;
    virtual void Execute(SpaceModel& theModel) = 0;

protected:
    // Named result files are registered with the recorder, which keeps per file name the list of
    // what it writes there. The registries come with the recorder's result-file set; until the
    // recorder offers them, a request is checked and warned about but lands nowhere.
    template <class R>
    static void AddElementFile(R& recorder, std::string_view file, std::string_view element)
    {
        if constexpr (requires { recorder.AddElementFile(file, element); }) recorder.AddElementFile(file, element);
    }
    template <class R>
    static void AddNodeFile(R& recorder, std::string_view file, std::string_view node)
    {
        if constexpr (requires { recorder.AddNodeFile(file, node); }) recorder.AddNodeFile(file, node);
    }
    template <class R>
    static void AddNodeDofFile(R& recorder, std::string_view file, std::string_view node, std::string_view dof)
    {
        if constexpr (requires { recorder.AddNodeDofFile(file, node, dof); })
            recorder.AddNodeDofFile(file, node, dof);
    }
};
