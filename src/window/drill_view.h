#pragma once
// The drills in the window: "Режим › Тренировка…" starts or stops one, the drill's level and
// reversals are shown beside the mode caption while it runs, and at its end its result is handed
// on to the result window.

#include "drills/drill.h"
#include "score/char_table.h"
#include "window/look.h"

#include <QObject>

#include <functional>
#include <optional>
#include <vector>

class QAction;
class QLabel;
class QWidget;
class mainForm;

namespace dashwin {

class DrillResultWindow;

class DrillView : public QObject {
    Q_OBJECT
  public:
    // caption: the mode caption the drill's line goes under.
    DrillView(QWidget* window, const Scale& s, mainForm& form, QLabel* caption);

    void wire(QAction* item);
    // After every change of the trainer's state: the line beside the caption, and a drill whose
    // length is over ends.
    void follow();
    // Ends the drill that runs (if any) and hands its result on.
    void stop();

    // The operator's character table the weak-character drill aims from, as the history keeps
    // it (none: history off, this session's table instead).
    std::function<std::optional<std::vector<score::CharRow>>(int mode)> keptCharacters;
    // Told of each result after the result window shows it.
    std::function<void(const drills::Result&)> onResult;
    QLabel* line() const { return line_; }
    DrillResultWindow* resultWindow() const { return result_; } // null until a drill has ended

  protected:
    // The drill's line is written again in the new language.
    bool eventFilter(QObject* o, QEvent* e) override;

  private:
    QWidget* window_;
    Scale scale_;
    mainForm& form_;
    QLabel* line_;
    QString caption_; // the drill's line as last written
    bool stopping_ = false;
    DrillResultWindow* result_ = nullptr;
};

} // namespace dashwin
