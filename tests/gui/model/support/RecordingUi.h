#pragma once

#include "model/PlatformUi.h"

#include <deque>
#include <string>
#include <vector>

// A platform interface for tests: installs itself for its lifetime, keeps every message and
// question in order with its exact text, answers the questions from a queue (OK when the queue is
// empty) and keeps the progress positions.
class RecordingUi final : public PlatformUi {
public:
    struct Question {
        std::string text;
        std::string caption;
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
    void SetProgressPosition(int position) override { progress.push_back(position); }
    void CloseProgress() override { ++progressClosed; }

    std::vector<std::string> messages;
    std::vector<Question> questions;
    std::deque<bool> answers;  // the next answers to Confirm, OK = true
    std::vector<int> progress;
    int progressClosed = 0;
};
