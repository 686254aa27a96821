#include "window/stats_window.h"

#include "logbook/log_file.h"

#include "window/charts.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace dashwin {

namespace {

QLabel* figure(QWidget* parent, const char* name) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromUtf8(name));
    l->setFont(faceFont(Face::Serif, 12));
    // Plain text, drawn as it is: a selectable label keeps a text document that lays itself out
    // anew at each change, and the figures change with every contact.
    l->setTextFormat(Qt::PlainText);
    return l;
}

// A label's accessible name is its text, kept so as the text changes.
void setText(QLabel* l, const QString& text) {
    if (l->text() != text) l->setText(text);
    l->setAccessibleName(text.isEmpty() ? l->objectName()
                                        : QString(text).replace(QChar('\n'), QStringLiteral("; ")));
}

} // namespace

StatsWindow::StatsWindow(QWidget* parent, const Scale& s) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("statsForm"));
    setWindowTitle(tr("Счёт и статистика"));
    setAccessibleName(windowTitle());
    // It shows beside the trainer's window and leaves the keys there: the operator goes on
    // working while the figures follow, and clicks into it to use it.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setBackColor(this, qcolor(windowBack));
    resize(s.px(1000), s.px(760));

    auto* grid = new QGridLayout(this);
    countdown = figure(this, "countdown");
    countdown->setFont(faceFont(Face::Serif, 14, true));
    report = figure(this, "report");
    report->setFont(faceFont(Face::Serif, 12, true));
    report->setTextInteractionFlags(Qt::TextSelectableByMouse); // the report can be copied
    qsos = figure(this, "qsos");
    points = figure(this, "points");
    mults = figure(this, "mults");
    claimed = figure(this, "claimed");
    verified = figure(this, "verified");
    scoreNote = figure(this, "scoreNote");
    setTextColor(scoreNote, qcolor(contest::colors::red));
    scoreNote->setWordWrap(true);
    rate10 = figure(this, "rate10");
    rate60 = figure(this, "rate60");
    best10 = figure(this, "best10");
    enterDelay = figure(this, "enterDelay");
    repeats = figure(this, "repeats");
    gaveUp = figure(this, "gaveUp");
    gaveUp->hide(); // shown once pile-ups have been on
    accuracyByItem = figure(this, "accuracyByItem");
    accuracyBySpeed = figure(this, "accuracyBySpeed");
    sending = figure(this, "sending");
    sending->hide(); // shown once the operator has keyed with the own key

    save = new QPushButton(tr("Сохранить журнал…"), this);
    save->setObjectName(QStringLiteral("statsSave"));
    save->setAccessibleName(save->text());
    save->setFont(faceFont(Face::Serif, 12));
    save->hide();

    // The nominal frequency of the saved log, from 160 m to 10 m.
    auto* frequencyLabel = new QLabel(tr("Частота, кГц"), this);
    frequencyLabel->setObjectName(QStringLiteral("frequencyLabel"));
    frequencyLabel->setAccessibleName(frequencyLabel->text());
    frequencyLabel->setFont(faceFont(Face::Serif, 12));
    frequency = new QSpinBox(this);
    frequency->setObjectName(QStringLiteral("frequency"));
    frequency->setAccessibleName(frequencyLabel->text());
    frequency->setFont(faceFont(Face::Serif, 12));
    frequency->setRange(1800, 29700);
    frequency->setKeyboardTracking(false); // a typed frequency is taken at Enter, not digit by digit
    frequencyLabel->setBuddy(frequency);
    frequencyNote = figure(this, "frequencyNote");
    setTextColor(frequencyNote, qcolor(contest::colors::red));
    setText(frequencyNote, QString());
    frequencyNote->hide();
    showFrequency(static_cast<int>(logbook::defaultFrequencyKhz));
    connect(frequency, &QSpinBox::valueChanged, this, [this](int khz) {
        if (logbook::bandOf(khz).isEmpty()) {
            setText(frequencyNote, tr("%1 кГц — вне любительских диапазонов").arg(khz));
            frequencyNote->show();
            const QSignalBlocker quiet(frequency);
            frequency->setValue(frequencyTaken_);
            return;
        }
        frequencyNote->hide();
        frequencyTaken_ = khz;
        if (tellFrequency_) tellFrequency_(khz);
    });
    auto* frequencyRow = new QHBoxLayout;
    frequencyRow->addWidget(frequencyLabel);
    frequencyRow->addWidget(frequency);
    frequencyRow->addStretch();

    leftColumn_ = new QWidget(this);
    leftColumn_->setObjectName(QStringLiteral("statsFigures"));
    auto* left = new QVBoxLayout(leftColumn_);
    left->setContentsMargins(0, 0, 0, 0);
    for (QLabel* l : {countdown, report, qsos, points, mults, claimed, verified, scoreNote, rate10, rate60,
                      best10, enterDelay, repeats, gaveUp, accuracyByItem, accuracyBySpeed, sending})
        left->addWidget(l);
    left->addWidget(save);
    left->addLayout(frequencyRow);
    left->addWidget(frequencyNote);
    left->addStretch();
    grid->addWidget(leftColumn_, 0, 0, 2, 1);

    if (Charts* made = charts()) {
        graph_ = made->rateGraph(this);
        rateGraph = graph_->view();
        QWidget* g = graph_->widget();
        g->setObjectName(QStringLiteral("rateGraph"));
        g->setAccessibleName(tr("График темпа"));
        g->setMinimumSize(s.px(560), s.px(300));
        grid->addWidget(g, 0, 1);
    }

    chars = new QTableWidget(0, 5, this);
    chars->setObjectName(QStringLiteral("charTable"));
    chars->setAccessibleName(tr("Таблица знаков"));
    chars->setHorizontalHeaderLabels(
        {tr("Знак"), tr("Передано"), tr("Принято верно"), tr("Доля"), tr("Ошибки")});
    chars->horizontalHeader()->setStretchLastSection(true);
    chars->verticalHeader()->hide();
    chars->setEditTriggers(QAbstractItemView::NoEditTriggers);
    chars->setFont(faceFont(Face::Sans, 10));
    grid->addWidget(chars, 1, 1);
    grid->setColumnStretch(1, 1);

    showFigures(StatsFigures{}, QString());
    showReport({});
}

StatsWindow::~StatsWindow() = default;

void StatsWindow::onSave(std::function<void()> fn) {
    connect(save, &QPushButton::clicked, this, [fn = std::move(fn)] { fn(); });
}

void StatsWindow::showFrequency(int khz) {
    frequencyTaken_ = khz;
    const QSignalBlocker quiet(frequency);
    frequency->setValue(khz);
}

void StatsWindow::onFrequency(std::function<void(int)> taken) {
    tellFrequency_ = std::move(taken);
}

void StatsWindow::showFigures(const StatsFigures& f, const QString& left) {
    setText(countdown, left);
    countdown->setVisible(!left.isEmpty());
    setText(qsos, f.qsos.isEmpty() ? QStringLiteral("QSO: 0") : f.qsos);
    setText(points, f.points);
    setText(mults, f.mults);
    setText(claimed, f.claimed);
    setText(verified, f.verified);
    setText(scoreNote, f.scoreNote);
    scoreNote->setVisible(!f.scoreNote.isEmpty());
    setText(rate10, f.rate10);
    setText(rate60, f.rate60);
    setText(best10, f.best10);
    setText(enterDelay, f.enterDelay);
    setText(repeats, f.repeats);
    setText(gaveUp, f.gaveUp);
    gaveUp->setVisible(!f.gaveUp.isEmpty());
    setText(accuracyByItem, tr("Точность приёма:\n%1").arg(f.accuracyByItem.join(QChar('\n'))));
    setText(accuracyBySpeed, tr("По скорости станций:\n%1").arg(f.accuracyBySpeed.join(QChar('\n'))));

    chars->setRowCount(static_cast<int>(f.chars.size()));
    for (int r = 0; r < static_cast<int>(f.chars.size()); ++r) {
        const auto& c = f.chars[static_cast<std::size_t>(r)];
        const QString cells[] = {c.ch, c.sent, c.right, c.share, c.mistakes};
        for (int col = 0; col < 5; ++col) {
            QTableWidgetItem* item = chars->item(r, col);
            if (!item) {
                item = new QTableWidgetItem;
                chars->setItem(r, col, item);
            }
            item->setText(cells[col]);
        }
    }
    drawGraph(f.perBin, f.cumulative, f.binMinutes);
    // The chart's texts (its title, the axes' titles and marks) are kept as pictures: the graph
    // is painted anew at each contact, and they change far less often than its bars.
    if (graph_) graph_->cacheTexts();
    // The figures' column widens with its widest text and stays so: a text a little narrower
    // than before does not move the graph and the table, which would paint them anew.
    const int wide = leftColumn_->sizeHint().width();
    if (wide > leftColumn_->minimumWidth()) leftColumn_->setMinimumWidth(wide);
}

void StatsWindow::showSending(const keyer::SendingCount& sent, double wpm) {
    if (sent.elements == 0) {
        sending->hide();
        return;
    }
    setText(sending,
            tr("Передача") + QChar('\n') + tr("Знаков передано: %1").arg(sent.characters) + QChar('\n') +
                tr("Скорость передачи: %1").arg(tr("%1 WPM").arg(qRound(wpm))) + QChar('\n') +
                tr("Элементов вне ±25 %: %1").arg(tr("%1 из %2").arg(sent.elementsOff).arg(sent.elements)) +
                QChar('\n') + tr("Не прочитано знаков: %1").arg(sent.unreadable));
    sending->show();
}

void StatsWindow::showReport(const QStringList& lines) {
    setText(report, lines.join(QChar('\n')));
    report->setVisible(!lines.isEmpty());
    save->setVisible(!lines.isEmpty());
}

int StatsWindow::roundStep(int top, int most) {
    for (int power = 1;; power *= 10)
        for (int m : {1, 2, 5})
            if (static_cast<long long>(m) * power * most >= top) return m * power;
}

QString StatsWindow::axisTime(int minutes, int unitMinutes) {
    const int unit = std::max(1, unitMinutes);
    if (minutes % unit == 0) return QString::number(minutes / unit);
    return QString::number(static_cast<double>(minutes) / unit, 'f', 1);
}

void StatsWindow::drawGraph(const std::vector<int>& perBin, const std::vector<int>& cumulative,
                            int binMinutes) {
    if (perBin == drawn_ && binMinutes == drawnBin_ && !drawn_.empty()) return;
    const bool relabel = binMinutes != drawnBin_ || perBin.size() != drawn_.size();
    const int bins = std::max<int>(1, static_cast<int>(perBin.size()));

    if (!graph_) return;
    // The bars and the running total take their new values in place; only the bins that
    // changed are written.
    graph_->setCounts(perBin, cumulative);
    drawn_ = perBin;

    if (relabel) {
        drawnBin_ = binMinutes;
        // The time axis in minutes, hours or days, marked at round times at most eight times.
        const int span = bins * binMinutes;
        // Marks at round times, at most eight of them: the first of the round steps that the
        // bins divide and that covers the span in eight.
        int step = binMinutes;
        for (int round :
             {5, 10, 15, 30, 60, 120, 180, 360, 720, 1440, 2880, 4320, 10080, 20160, 40320, 80640})
            if (round % binMinutes == 0 && round * 8 >= span) {
                step = round;
                break;
            }
        while (step * 8 < span)
            step *= 2;
        // Minutes up to three hours, then hours, then days: whichever the marks fall on whole.
        const int unit = span > 3 * 1440 && step % 1440 == 0 ? 1440 : span > 180 && step % 60 == 0 ? 60 : 1;
        std::vector<std::pair<QString, double>> marks;
        for (int m = 0; m <= span; m += step)
            marks.emplace_back(axisTime(m, unit), m / binMinutes - 0.5);
        graph_->setTime(tr("QSO за %1 и всего").arg(binName(binMinutes)),
                        tr("QSO за %1").arg(binName(binMinutes)),
                        unit == 1    ? tr("минуты")
                        : unit == 60 ? tr("часы")
                                     : tr("сутки"),
                        -0.5, bins - 0.5, marks);
    }

    // The count axis from 0 to a round top at round steps.
    const int most = cumulative.empty() ? 0 : *std::max_element(cumulative.begin(), cumulative.end());
    const int step = roundStep(std::max(1, most), 8);
    const int top = (std::max(1, most) + step - 1) / step * step;
    graph_->setCount(top, top / step + 1);
}

void StatsWindow::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() != QEvent::LanguageChange) return;
    drawn_.clear(); // the graph's titles too
    if (languageChanged_) languageChanged_();
}

} // namespace dashwin
