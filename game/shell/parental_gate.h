#pragma once
#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/components.h"

namespace tidy {

// Stands between a child and every link out of the game: a sum a grown-up
// answers at a glance and a young child cannot, with three answers to tap.
// The right one opens the page in the system's browser; a wrong one, or the
// close button, shuts the gate and nothing opens. Sits on the gate panel,
// which is inactive until a link asks for it.
class ParentalGate : public Behaviour {
 public:
  Text* question = nullptr;
  std::vector<Text*> answers;  // the labels of the three answer buttons, in their order

  static void describe(ClassBuilder<ParentalGate>& c) {
    c.field("question", &ParentalGate::question)
        .field("answers", &ParentalGate::answers)
        .op("Answer", &ParentalGate::Answer)
        .op("Close", &ParentalGate::Close);
  }
  void validate(SceneCheck& check) const override;

  // Opens the gate with a new sum; `url` opens if it is answered right.
  void askFor(std::string url);
  // Bound to the answer buttons with their index.
  void Answer(int i);
  void Close();

  int rightAnswer() const { return sum_; }

 private:
  std::string url_;
  int sum_ = 0;
  std::vector<int> shown_;  // the number on each answer button
};

}  // namespace tidy
