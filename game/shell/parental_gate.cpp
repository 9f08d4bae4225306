/*
 * Puts an addition question in front of an outgoing link. askFor keeps the address and the sum,
 * labels the buttons and shows the panel; Answer compares the number at the tapped index with that
 * sum. Either outcome goes through Close, which forgets the address.
 */
#include "game/shell/parental_gate.h"

#include <algorithm>

#include "platform/game.h"

namespace tidy {

namespace {
constexpr int kAnswers = 3;
}  // namespace

void ParentalGate::validate(SceneCheck& check) const {
  check.set(question, "question");
  check.entries(answers, "answers", kAnswers, "the gate's three answers");
  for (size_t i = 0; i < answers.size(); ++i)
    check.require(answers[i] != nullptr, "answers[" + std::to_string(i) + "] is not set");
}

void ParentalGate::askFor(std::string url) {
  url_ = std::move(url);
  Random& r = game().random();
  int a = r.range(3, 10);
  int b = r.range(3, 10);
  sum_ = a + b;
  // Two wrong answers near the right one, so guessing by size does not work.
  shown_ = {sum_};
  while (static_cast<int>(shown_.size()) < kAnswers) {
    int wrong = sum_ + r.range(-3, 4);
    // A draw equal to the sum or to a number already shown is thrown away, so exactly one button
    // is right.
    if (std::find(shown_.begin(), shown_.end(), wrong) == shown_.end()) shown_.push_back(wrong);
  }
  std::shuffle(shown_.begin(), shown_.end(), r.engine());
  question->text = std::to_string(a) + " + " + std::to_string(b) + " = ?";
  for (int i = 0; i < kAnswers; ++i) answers[i]->text = std::to_string(shown_[i]);
  object().setActive(true);
}

void ParentalGate::Answer(int i) {
  bool right = i >= 0 && i < static_cast<int>(shown_.size()) && shown_[i] == sum_;
  // Copied first because Close empties url_; otherwise a right answer would find nothing to open.
  std::string url = url_;
  Close();
  if (right && !url.empty()) game().browser().open(url);
}

void ParentalGate::Close() {
  url_.clear();
  object().setActive(false);
}

}  // namespace tidy
