/*
 * Lays out the statistics window and shows what it is given; it works out no scores itself. The
 * constructor builds the labels, the frequency box, the rate graph and the character table, and
 * later calls to showFigures() and showReport() change their contents in place. showFigures() may
 * come several times a second, so unchanged label texts and an unchanged graph are left alone. In
 * the other direction, the save button and an accepted frequency reach the owner through the
 * callbacks given to onSave() and onFrequency().
 */
#include "console/qt/stats_window.h"

#include "logbook/log_file.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>

namespace dashwin {

namespace {

// The object name also serves as the accessible name while the label is empty, so each label needs
// a telling one.
QLabel* figure(QWidget* parent, const char* name) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromUtf8(name));
    l->setFont(faceFont(Face::Serif, 12));
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

// A label's accessible name is its text, kept so as the text changes.
void setText(QLabel* l, const QString& text) {
    // Setting the same text again is skipped, as this runs on each refresh. The accessible name
    // has its line breaks turned into "; ", so two lines "A" and "B" become "A; B".
    if (l->text() != text) l->setText(text);
    l->setAccessibleName(text.isEmpty() ? l->objectName()
                                        : QString(text).replace(QChar('\n'), QStringLiteral("; ")));
}

} // namespace

StatsWindow::StatsWindow(QWidget* parent, const Scale& s) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("statsForm"));
    setWindowTitle(QStringLiteral("Счёт и статистика"));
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

    save = new QPushButton(QStringLiteral("Сохранить журнал…"), this);
    save->setObjectName(QStringLiteral("statsSave"));
    save->setAccessibleName(save->text());
    save->setFont(faceFont(Face::Serif, 12));
    // Hidden until showReport() has lines to show, that is, until a run's report is there.
    save->hide();

    // The nominal frequency of the saved log, from 160 m to 10 m.
    auto* frequencyLabel = new QLabel(QStringLiteral("Частота, кГц"), this);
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
    // Comes before the connect below and blocks the signal besides, so setting the first value
    // tells nobody.
    showFrequency(static_cast<int>(logbook::defaultFrequencyKhz));
    connect(frequency, &QSpinBox::valueChanged, this, [this](int khz) {
        // A frequency outside the bands is refused: the note names it and the box goes back to the
        // last one taken. With 14025 taken, typing 15000 shows the note and returns the box to
        // 14025, and the owner hears nothing.
        if (logbook::bandOf(khz).isEmpty()) {
            setText(frequencyNote, QStringLiteral("%1 кГц — вне любительских диапазонов").arg(khz));
            frequencyNote->show();
            // Without the blocker, putting the old value back would run this handler again, which
            // would hide the note just shown and report the old frequency as a new choice.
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

    auto* left = new QVBoxLayout;
    // The order here is the order from top to bottom. Hidden labels take no room, so the others
    // close up around them.
    for (QLabel* l : {countdown, report, qsos, points, mults, claimed, verified, scoreNote, rate10, rate60,
                      best10, enterDelay, repeats, gaveUp, accuracyByItem, accuracyBySpeed})
        left->addWidget(l);
    left->addWidget(save);
    left->addLayout(frequencyRow);
    left->addWidget(frequencyNote);
    left->addStretch();
    // The left column spans both grid rows, beside the graph in the upper one and the character
    // table in the lower.
    grid->addLayout(left, 0, 0, 2, 1);

    auto* chart = new QChart;
    chart->setTitle(QStringLiteral("QSO за 5 минут и всего"));
    chart->legend()->hide();
    rateGraph = new QChartView(chart, this);
    rateGraph->setObjectName(QStringLiteral("rateGraph"));
    rateGraph->setAccessibleName(QStringLiteral("График темпа"));
    rateGraph->setMinimumSize(s.px(560), s.px(300));
    grid->addWidget(rateGraph, 0, 1);

    chars = new QTableWidget(0, 5, this);
    chars->setObjectName(QStringLiteral("charTable"));
    chars->setAccessibleName(QStringLiteral("Таблица знаков"));
    chars->setHorizontalHeaderLabels({QStringLiteral("Знак"), QStringLiteral("Передано"),
                                      QStringLiteral("Принято верно"), QStringLiteral("Доля"),
                                      QStringLiteral("Ошибки")});
    chars->horizontalHeader()->setStretchLastSection(true);
    chars->verticalHeader()->hide();
    chars->setEditTriggers(QAbstractItemView::NoEditTriggers);
    chars->setFont(faceFont(Face::Sans, 10));
    grid->addWidget(chars, 1, 1);
    grid->setColumnStretch(1, 1);

    // Has to come last, as it writes to the labels, the table and the chart made above. Empty
    // figures give "QSO: 0", an empty table and a bare graph, and the empty report keeps its label
    // and the save button hidden.
    showFigures(StatsFigures{}, QString());
    showReport({});
}

// Each call adds a connection instead of replacing the last, so a second call would make one click
// run both functions.
void StatsWindow::onSave(std::function<void()> fn) {
    connect(save, &QPushButton::clicked, this, [fn = std::move(fn)] { fn(); });
}

// Shows a frequency without reporting it back. No band check is made here, and setValue() holds
// the box within 1800 to 29700 while frequencyTaken_ keeps the number as given, so pass one within
// that range.
void StatsWindow::showFrequency(int khz) {
    frequencyTaken_ = khz;
    const QSignalBlocker quiet(frequency);
    frequency->setValue(khz);
}

void StatsWindow::onFrequency(std::function<void(int)> taken) {
    // Replaces any earlier callback; until one is set, the handler in the constructor skips the
    // call.
    tellFrequency_ = std::move(taken);
}

void StatsWindow::showFigures(const StatsFigures& f, const QString& left) {
    setText(countdown, left);
    // Empty text hides the label, so the countdown takes room only while there is a run to tell
    // about.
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
    setText(accuracyByItem, QStringLiteral("Точность приёма:\n") + f.accuracyByItem.join(QChar('\n')));
    setText(accuracyBySpeed, QStringLiteral("По скорости станций:\n") + f.accuracyBySpeed.join(QChar('\n')));

    // Shrinking the table deletes the items of the surplus rows; added rows start without items.
    chars->setRowCount(static_cast<int>(f.chars.size()));
    for (int r = 0; r < static_cast<int>(f.chars.size()); ++r) {
        const auto& c = f.chars[static_cast<std::size_t>(r)];
        const QString cells[] = {c.ch, c.sent, c.right, c.share, c.mistakes};
        for (int col = 0; col < 5; ++col) {
            QTableWidgetItem* item = chars->item(r, col);
            // Existing items are reused and only their text changes, so a refresh does not rebuild
            // the table. A new item belongs to the table once setItem() has it.
            if (!item) {
                item = new QTableWidgetItem;
                chars->setItem(r, col, item);
            }
            item->setText(cells[col]);
        }
    }
    drawGraph(f.perFive, f.cumulative);
}

// The report and the save button come and go together; an empty list hides both.
void StatsWindow::showReport(const QStringList& lines) {
    setText(report, lines.join(QChar('\n')));
    report->setVisible(!lines.isEmpty());
    save->setVisible(!lines.isEmpty());
}

void StatsWindow::drawGraph(const std::vector<int>& perFive, const std::vector<int>& cumulative) {
    // Rebuilding the chart is costly, so equal data returns early. The test for existing series
    // lets the first call through: with empty data it matches the empty drawn_ lists, yet the
    // chart has no axes so far.
    if (perFive == drawn_ && cumulative == drawnCumulative_ && !rateGraph->chart()->series().isEmpty())
        return;
    drawn_ = perFive;
    drawnCumulative_ = cumulative;
    QChart* chart = rateGraph->chart();
    chart->removeAllSeries();
    // removeAllSeries() deletes the series, but removeAxis() gives the axis back to the caller, so
    // it has to be deleted here or old axes would pile up with each redraw.
    for (QAbstractAxis* a : chart->axes())
        chart->removeAxis(a), delete a;

    auto* set = new QBarSet(QStringLiteral("QSO за 5 минут"));
    QStringList minutes;
    auto* line = new QLineSeries;
    line->setName(QStringLiteral("QSO всего"));
    line->setPointsVisible(true);
    for (std::size_t i = 0; i < perFive.size(); ++i) {
        *set << perFive[i];
        // Slots are labelled by the minute they begin at: slot 3 is "15".
        minutes << QString::number(5 * i);
        // Bar categories sit at whole positions from 0, so using i as x puts each point over its
        // own bar. cumulative must be at least as long as perFive.
        line->append(static_cast<double>(i), cumulative[i]);
    }
    auto* bars = new QBarSeries;
    bars->append(set);
    chart->addSeries(bars);
    chart->addSeries(line);
    auto* x = new QBarCategoryAxis;
    // An empty graph still gets one category, so that the axis has something to show.
    x->append(minutes.isEmpty() ? QStringList{QStringLiteral("0")} : minutes);
    x->setTitleText(QStringLiteral("минуты"));
    auto* y = new QValueAxis;
    // The running total is at least as high as any bar, so it sets the scale for both. The floor
    // of 1 keeps the range from being empty when nothing is logged.
    const int top =
        cumulative.empty() ? 1 : std::max(1, *std::max_element(cumulative.begin(), cumulative.end()));
    y->setRange(0, top);
    // Up to ten steps from zero: a top of 3 gives 4 ticks at 0, 1, 2 and 3, and a top of 50 gives
    // 11 ticks, five apart.
    y->setTickCount(std::min(top, 10) + 1);
    y->setLabelFormat(QStringLiteral("%d"));
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    // Attaching works only once both series and axes belong to the chart, so it follows the calls
    // that add them. Sharing the axes keeps bars and line on one scale.
    for (QAbstractSeries* series : chart->series()) {
        series->attachAxis(x);
        series->attachAxis(y);
    }
}

} // namespace dashwin
