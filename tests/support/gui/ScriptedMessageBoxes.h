/*
 * Stands in for the program's message boxes. Each show call records what was asked and returns the
 * next scripted answer, or Ok once the queue is empty, and answer appends more answers. One mutex
 * guards both the queue and the record, so workers and the test may call these from different
 * threads.
 */
#pragma once

#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "gui/MessageBoxes.h"

namespace cw::test {

// Answers boxes in turn from a script (OK once the script runs out) and records what it was asked.
class ScriptedMessageBoxes : public MessageBoxes {
public:
    struct Shown {
        std::string text;
        std::string title;
        MessageButtons buttons;
        MessageIcon icon;
    };

    explicit ScriptedMessageBoxes(std::deque<MessageResult> answers = {}) : answers_(std::move(answers)) {}

    MessageResult show(const std::string& text, const std::string& title, MessageButtons buttons,
                       MessageIcon icon) override {
        std::lock_guard lock(mutex_);
        // The box is recorded even when no scripted answer is left.
        shown_.push_back({text, title, buttons, icon});
        if (answers_.empty()) return MessageResult::Ok;
        const auto answer = answers_.front();
        answers_.pop_front();
        return answer;
    }

    void answer(MessageResult result) {
        std::lock_guard lock(mutex_);
        answers_.push_back(result);
    }

    std::vector<Shown> shownBoxes() const {
        std::lock_guard lock(mutex_);
        // Returns a copy taken under the lock, so the caller can go on reading it while workers
        // keep showing boxes.
        return shown_;
    }

private:
    mutable std::mutex mutex_;
    std::deque<MessageResult> answers_;
    std::vector<Shown> shown_;
};

}  // namespace cw::test
