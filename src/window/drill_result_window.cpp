/*
 * Shows one drill result at a time and saves it on request. show() keeps a copy of the result, and
 * the texts, the plot and the CSV are made from that copy, so they can be rebuilt after a language
 * change without the caller. A weak-character result fills the table, and the other kinds use the
 * staircase plot if the charts are there. The free functions turn a result into plot figures and a
 * summary line without touching the window.
 */
#include "window/drill_result_window.h"

#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace dashwin {

namespace {

// Just the Snr drill is measured in decibels; the other kinds fall to WPM, though thresholdText()
// returns before asking for a unit for weak characters.
QString unitOf(drills::Kind k) {
    return k == drills::Kind::Snr ? DrillResultWindow::tr("дБ") : QStringLiteral("WPM");
}

// Takes a fraction and shows whole percents: 0.25 gives "25 %".
QString percent(double rate) {
    return QString::number(rate * 100.0, 'f', 0) + QStringLiteral(" %");
}

QPushButton* button(QWidget* parent, const char* name, const QString& text) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromUtf8(name));
    b->setAccessibleName(text);
    return b;
}

} // namespace

// Contacts count from 1 on the plot, so trial 0 lands at x = 1. A reversal goes into both series
// at the same point, marking the line without breaking it. With no estimate, hasThreshold is false
// and the threshold field is not filled in.
StaircaseFigures staircaseFigures(const drills::Result& r) {
    StaircaseFigures f;
    f.title = drills::kindName(r.kind);
    f.contactTitle = DrillResultWindow::tr("Контакт");
    f.levelTitle = unitOf(r.kind);
    f.levelName =
        r.kind == drills::Kind::Snr ? DrillResultWindow::tr("Сигнал/шум") : DrillResultWindow::tr("Скорость");
    f.reversalName = DrillResultWindow::tr("Развороты");
    f.thresholdName = DrillResultWindow::tr("Порог");
    for (std::size_t i = 0; i < r.trials.size(); ++i) {
        const QPointF p(static_cast<double>(i + 1), r.trials[i].level);
        f.levels.append(p);
        if (r.trials[i].reversal) f.reversals.append(p);
    }
    f.hasThreshold = r.estimate.has_value();
    if (r.estimate) f.threshold = r.estimate->level;
    return f;
}

// Weak characters are answered first, having a count of characters in place of a threshold. Next
// comes a drill with no estimate; past that check the estimate may be dereferenced.
QString thresholdText(const drills::Result& r) {
    if (r.kind == drills::Kind::WeakCharacters)
        return DrillResultWindow::tr("Контактов: %1, знаков в работе: %2")
            .arg(r.contacts)
            .arg(r.characters.size());
    if (!r.estimate)
        return DrillResultWindow::tr("Контактов: %1, разворотов не было: порога нет").arg(r.contacts);
    // The three-string arg() fills %1 to %3 in one pass, and the arg() after it takes the lowest
    // marker left, %4.
    return DrillResultWindow::tr("Порог: %1 %2 ± %3 (разворотов: %4)")
        .arg(QString::number(r.estimate->level, 'f', 1), unitOf(r.kind),
             QString::number(r.estimate->spread, 'f', 1))
        .arg(r.estimate->reversals);
}

DrillResultWindow::DrillResultWindow(QWidget* parent, const Scale& s) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("drillResultForm"));
    setWindowTitle(tr("Итог тренировки"));
    setAccessibleName(windowTitle());
    resize(s.px(720), s.px(520));
    auto* layout = new QVBoxLayout(this);
    summary = new QLabel(this);
    summary->setObjectName(QStringLiteral("drillSummary"));
    summary->setFont(faceFont(Face::Serif, 14, true));
    layout->addWidget(summary);
    // Without charts both plot_ and plot stay null, so each later use is guarded by plot_.
    if (Charts* made = charts()) {
        plot_ = made->staircasePlot(this);
        plot = plot_->widget();
        plot->setObjectName(QStringLiteral("drillChart"));
        plot->setAccessibleName(tr("График тренировки"));
        layout->addWidget(plot, 1);
    }
    characters = new QTableWidget(0, 5, this);
    characters->setObjectName(QStringLiteral("drillCharacters"));
    characters->setAccessibleName(tr("Знаки"));
    // The order of these five headings must match the cells array in show().
    characters->setHorizontalHeaderLabels(
        {tr("Знак"), tr("Передано до"), tr("Ошибок до"), tr("Передано"), tr("Ошибок")});
    characters->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    characters->verticalHeader()->hide();
    characters->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(characters, 1);
    auto* buttons = new QHBoxLayout;
    png = button(this, "drillSavePng", tr("Сохранить PNG…"));
    csv = button(this, "drillSaveCsv", tr("Сохранить CSV…"));
    close = button(this, "drillClose", tr("Закрыть"));
    buttons->addWidget(png);
    buttons->addWidget(csv);
    buttons->addStretch(1);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(png, &QPushButton::clicked, this, [this] { saveWithDialog(true); });
    connect(csv, &QPushButton::clicked, this, [this] { saveWithDialog(false); });
    connect(close, &QPushButton::clicked, this, &QWidget::close);
}

// Everything here is rebuilt from result_, so it can be called repeatedly; result_ has to be set
// first.
void DrillResultWindow::writeSummary() {
    const QString text = thresholdText(result_);
    summary->setText(text);
    summary->setAccessibleName(text);
    if (plot_) plot_->draw(staircaseFigures(result_));
}

void DrillResultWindow::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    // Before the first show() there is no result to describe, and shown_ keeps an empty one from
    // being written out.
    if (e->type() == QEvent::LanguageChange && shown_) writeSummary(); // in the new language
}

// Hides QWidget::show(), which is why that one is called by its full name below. The result is
// stored before writeSummary(), which reads it. Calling this again on an open window replaces the
// contents and brings the window to the front.
void DrillResultWindow::show(const drills::Result& r) {
    result_ = r;
    shown_ = true;
    const bool weak = r.kind == drills::Kind::WeakCharacters;
    if (plot_) plot->setVisible(!weak);
    writeSummary();
    characters->setVisible(weak);
    // Set from the new result each time, so rows left from a longer one go away; a result with no
    // characters empties the table.
    characters->setRowCount(static_cast<int>(r.characters.size()));
    for (int row = 0; row < characters->rowCount(); ++row) {
        const drills::CharRates& c = r.characters[static_cast<std::size_t>(row)];
        const QString cells[] = {QString(c.ch), QString::number(c.sentBefore), percent(c.before()),
                                 QString::number(c.sentDuring), percent(c.during())};
        for (int col = 0; col < 5; ++col)
            characters->setItem(row, col, new QTableWidgetItem(cells[col]));
    }
    QWidget::show();
    raise();
    activateWindow();
}

// grab() renders the whole window, so the summary and the buttons are in the picture along with
// the plot or table.
bool DrillResultWindow::savePng(const QString& path) {
    return grab().save(path, "PNG");
}

// An existing file is emptied on opening. QFile buffers its writes, so a full byte count alone
// does not prove success; flush() brings out an error such as a full disk.
bool DrillResultWindow::saveCsv(const QString& path) const {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    const QByteArray text = drills::resultCsv(result_).toUtf8();
    return f.write(text) == text.size() && f.flush();
}

void DrillResultWindow::saveWithDialog(bool picture) {
    const QString path =
        QFileDialog::getSaveFileName(this, picture ? png->text() : csv->text(), QString(),
                                     picture ? QStringLiteral("PNG (*.png)") : QStringLiteral("CSV (*.csv)"));
    // An empty path means the operator cancelled, which is no failure.
    if (path.isEmpty()) return;
    // The failure takes the summary's place until writeSummary() next runs.
    if (!(picture ? savePng(path) : saveCsv(path))) summary->setText(tr("Файл не записан: %1").arg(path));
}

} // namespace dashwin
