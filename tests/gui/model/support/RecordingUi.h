#pragma once

#include "base/PlatformUi.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

// A platform interface for tests: installs itself for its lifetime, keeps every message, question,
// input box and dialog in order with its exact texts, and answers from queues:
// - questions: `answers` (OK = true), OK when the queue is empty;
// - the save-changes question: kept in `saveQuestions`, answered from `saveAnswers`, Discard when
//   the queue is empty (so a flow that does not expect it goes on as before);
// - colour dialogs: the starting colours in `colorDialogs`, answered from `colorChoices` (nullopt =
//   Cancel), Cancel when the queue is empty;
// - input boxes: `inputs` (a text = typed and OK, nullopt = Cancel), OK on the default text when
//   the queue is empty;
// - file dialogs: kept in `fileDialogs` with the folder they start in, answered from `fileNames`
//   (an empty text = Cancel), Cancel when the queue is empty;
// - print dialog: `printAnswers`, OK when the queue is empty;
// - clock: `ticks`, the real clock when the queue is empty.
// The text viewer and the browser are recorded and succeed (`browserWorks` false makes the browser
// fail); file copies are recorded and done.
class RecordingUi final : public PlatformUi {
public:
    struct Question {
        std::string text;
        std::string caption;
    };
    struct Input {
        std::string caption;
        std::string prompt;
        std::string defaultText;
    };
    struct FileDialog {
        bool save = false;
        std::string filter;
        std::string defaultSuffix;
        std::string startFolder;  // empty: the folder last used
    };
    struct Copy {
        std::string from;
        std::string to;
        bool overwrite = false;
    };

    RecordingUi() { PlatformUi::Install(this); }
    ~RecordingUi() override { PlatformUi::Install(nullptr); }
    RecordingUi(const RecordingUi&) = delete;
    RecordingUi& operator=(const RecordingUi&) = delete;

    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    bool Confirm(const std::string& text, const std::string& caption) override
    {
        questions.push_back({text, caption});
        if (answers.empty()) return true;
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
    SaveChoice AskSaveChanges(const std::string& text, const std::string& caption) override
    {
        saveQuestions.push_back({text, caption});
        if (saveAnswers.empty()) return SaveChoice::Discard;
        const SaveChoice answer = saveAnswers.front();
        saveAnswers.pop_front();
        return answer;
    }
    std::optional<Color> ChooseColor(const Color& current) override
    {
        colorDialogs.push_back(current);
        if (colorChoices.empty()) return std::nullopt;
        const std::optional<Color> answer = colorChoices.front();
        colorChoices.pop_front();
        return answer;
    }
    void SetProgressPosition(int position) override { progress.push_back(position); }
    void CloseProgress() override { ++progressClosed; }

    std::optional<std::string> InputBox(const std::string& caption, const std::string& prompt,
                                        const std::string& defaultText) override
    {
        inputBoxes.push_back({caption, prompt, defaultText});
        if (inputs.empty()) return defaultText;
        auto answer = inputs.front();
        inputs.pop_front();
        return answer;
    }
    std::string OpenFileName(const std::string& filter, const std::string& startFolder) override
    {
        fileDialogs.push_back({false, filter, {}, startFolder});
        return NextFileName();
    }
    std::string SaveFileName(const std::string& filter, const std::string& defaultSuffix,
                             const std::string& startFolder) override
    {
        fileDialogs.push_back({true, filter, defaultSuffix, startFolder});
        return NextFileName();
    }
    bool ConfirmPrint() override
    {
        ++printDialogs;
        if (printAnswers.empty()) return true;
        const bool answer = printAnswers.front();
        printAnswers.pop_front();
        return answer;
    }
    bool ShowTextFile(const std::string& path) override
    {
        shownFiles.push_back(path);
        return true;
    }
    bool OpenUrl(const std::string& address) override
    {
        openedUrls.push_back(address);
        return browserWorks;
    }
    bool CopyFile(const std::string& from, const std::string& to, bool overwrite) override
    {
        copies.push_back({from, to, overwrite});
        return PlatformUi::CopyFile(from, to, overwrite);
    }
    std::int64_t TickCount() override
    {
        if (ticks.empty()) return PlatformUi::TickCount();
        const std::int64_t tick = ticks.front();
        ticks.pop_front();
        return tick;
    }

    std::vector<std::string> messages;
    std::vector<Question> questions;
    std::deque<bool> answers;  // the next answers to Confirm, OK = true
    std::vector<Question> saveQuestions;
    std::deque<SaveChoice> saveAnswers;
    std::vector<Color> colorDialogs;
    std::deque<std::optional<Color>> colorChoices;
    std::vector<int> progress;
    int progressClosed = 0;

    std::vector<Input> inputBoxes;
    std::deque<std::optional<std::string>> inputs;
    std::vector<FileDialog> fileDialogs;
    std::deque<std::string> fileNames;
    int printDialogs = 0;
    std::deque<bool> printAnswers;
    std::vector<std::string> shownFiles;
    std::vector<std::string> openedUrls;
    bool browserWorks = true;
    std::vector<Copy> copies;
    std::deque<std::int64_t> ticks;

private:
    std::string NextFileName()
    {
        if (fileNames.empty()) return {};
        std::string name = fileNames.front();
        fileNames.pop_front();
        return name;
    }
};
