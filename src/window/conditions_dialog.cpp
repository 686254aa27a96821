/*
 * Builds the window in which the operator sets the band's conditions: presets on the left,
 * receiver, strength and interference in the middle, fading, flutter and static on the right.
 * Small helpers make controls with a common look, and the constructor lays them out, ties the
 * paired limits together and only then connects everything to changed(). A chosen preset goes to
 * presetChosen() instead. The owner registers one callback through onChange() and fills the
 * controls with showConditions(), so values travel both ways, and showing_ marks the times when a
 * move of the depth slider is not to be taken as the operator's.
 */
#include "window/conditions_dialog.h"

#include "window/language.h"
#include "window/snr_text.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

namespace dashwin {

namespace {

// The accessible name is copied from the text once. A label made empty and filled later therefore
// has to be named by its maker, as stationSnr is.
QLabel* label(QWidget* parent, const QString& text, const char* name = nullptr) {
    auto* l = new QLabel(text, parent);
    if (name) l->setObjectName(QString::fromUtf8(name));
    l->setAccessibleName(text);
    l->setFont(faceFont(Face::Serif, 12));
    return l;
}

// The accessible text is for captions that say too little without their surroundings: "Синтез"
// alone would not tell that it concerns the band noise. Left empty, the visible text serves for
// both.
QCheckBox* check(QWidget* parent, const char* name, const QString& text, const QString& accessible = {}) {
    auto* b = new QCheckBox(text, parent);
    b->setObjectName(QString::fromUtf8(name));
    b->setAccessibleName(accessible.isEmpty() ? text : accessible);
    b->setFont(faceFont(Face::Serif, 12));
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

// A typed value is taken at Enter or when the box is left, not digit by digit (a width typed
// as 1000 would pass through 1, 10 and 100 on its way).
template <typename Box>
Box* box(QWidget* parent, const char* name, const QString& accessible, const QString& suffix) {
    auto* b = new Box(parent);
    b->setObjectName(QString::fromUtf8(name));
    b->setAccessibleName(accessible);
    b->setFont(faceFont(Face::Sans, 11));
    b->setSuffix(suffix);
    b->setKeyboardTracking(false);
    // A value typed short of the bottom becomes the bottom at Enter (a digit that would take it
    // past the top is refused as it is typed).
    b->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    b->setAlignment(Qt::AlignRight);
    // One sample text gives every box the same least width, so the columns line up whatever range
    // or suffix a box has. It is measured with the font set above, so the font has to come first.
    b->setMinimumWidth(b->fontMetrics().horizontalAdvance(
                           QCoreApplication::translate("dashwin::ConditionsDialog", "−10,00 Гц")) +
                       24);
    b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return b;
}

QSpinBox* intBox(QWidget* parent, const char* name, const QString& accessible, const QString& suffix, int lo,
                 int hi, int step) {
    QSpinBox* b = box<QSpinBox>(parent, name, accessible, suffix);
    b->setRange(lo, hi);
    b->setSingleStep(step);
    return b;
}

QDoubleSpinBox* realBox(QWidget* parent, const char* name, const QString& accessible, const QString& suffix,
                        double lo, double hi, double step, int decimals) {
    QDoubleSpinBox* b = box<QDoubleSpinBox>(parent, name, accessible, suffix);
    // A box rounds its limits to the decimals in force, so the decimals are set before the range.
    b->setDecimals(decimals);
    b->setRange(lo, hi);
    b->setSingleStep(step);
    return b;
}

QGroupBox* group(QWidget* parent, const char* name, const QString& title) {
    auto* g = new QGroupBox(title, parent);
    g->setObjectName(QString::fromUtf8(name));
    // Keeps a group at its natural height; the stretch at the foot of each column takes the spare
    // room.
    g->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    g->setAccessibleName(title);
    g->setFont(faceFont(Face::Serif, 12, true));
    return g;
}

// The group's grid: captions, boxes, and an empty last column that takes the spare width.
QGridLayout* gridOf(QGroupBox* g) {
    auto* grid = new QGridLayout(g);
    grid->setColumnStretch(4, 1);
    return grid;
}

// A "from … to …" pair on one row of a grid, after its caption.
void rangeRow(QGridLayout* grid, int row, QWidget* caption, QWidget* from, QWidget* to) {
    // The word between the boxes gets the same parent as the boxes. The caption may be a plain
    // label or, as for the signal strength, the check box that switches the pair on.
    QWidget* parent = from->parentWidget();
    grid->addWidget(caption, row, 0);
    grid->addWidget(from, row, 1);
    grid->addWidget(label(parent, QCoreApplication::translate("dashwin::ConditionsDialog", "до")), row, 2);
    grid->addWidget(to, row, 3);
}

// A pair of boxes that cannot cross: raising the lower past the upper raises the upper with it,
// and the other way round.
template <typename Box> void keepOrdered(Box* lower, Box* upper) {
    // With 10 and 15 in the boxes, setting the lower to 20 sets the upper to 20 as well. The
    // upper's own signal then finds 20 < 20 false, and the exchange ends there; equal values are
    // allowed. Both boxes need the same range, or setValue() could stop at a limit and leave them
    // crossed.
    QObject::connect(lower, &Box::valueChanged, upper, [lower, upper] {
        if (lower->value() > upper->value()) upper->setValue(lower->value());
    });
    QObject::connect(upper, &Box::valueChanged, lower, [lower, upper] {
        if (upper->value() < lower->value()) lower->setValue(upper->value());
    });
}

} // namespace

ConditionsDialog::ConditionsDialog(QWidget* parent, const Scale& s) : QDialog(parent) {
    setObjectName(QStringLiteral("conditionsForm"));
    setWindowTitle(tr("Условия"));
    setAccessibleName(windowTitle());
    setModal(false);
    setLocale(QLocale(currentLanguage())); // decimal commas in the boxes in Russian
    setBackColor(this, qcolor(windowBack));

    // ---- the presets -------------------------------------------------------------------------
    auto* presetCaption = label(this, tr("Набор условий:"), "presetCaption");
    presetCaption->setFont(faceFont(Face::Serif, 12, true));
    presetList = new QListWidget(this);
    presetList->setObjectName(QStringLiteral("presetList"));
    presetList->setAccessibleName(tr("Набор условий"));
    presetList->setFont(faceFont(Face::Serif, 12));
    presetList->setSelectionMode(QAbstractItemView::SingleSelection);
    presetCaption->setBuddy(presetList);
    // The rows follow the order of band::presets(), so the number of one of these rows is also the
    // preset's index there.
    for (const band::Preset& p : band::presets())
        presetList->addItem(QCoreApplication::translate("band", p.name.c_str()));
    // Striped as the window's menus are, with room for the "Свои" entry below the presets.
    for (int i = 0; i < presetList->count(); ++i)
        presetList->item(i)->setBackground(
            qcolor(i % 2 ? contest::colors::logRowGrey : contest::colors::stripe));
    presetList->setMinimumWidth(s.px(270));
    // One row more than there are presets. Six presets with rows 20 pixels high give 7 × 20 = 140,
    // plus the scaled margin. The row height is taken from the first entry, so the font and the
    // entries must be in place by now.
    presetList->setMinimumHeight((presetList->count() + 1) * presetList->sizeHintForRow(0) + s.px(8));

    stationSnr = label(this, QString(), "stationSnr");
    // The label starts without text, which would leave it without an accessible name.
    stationSnr->setAccessibleName(tr("Станция в работе"));
    stationSnr->setWordWrap(true);
    closeButton = new QPushButton(tr("Закрыть"), this);
    closeButton->setObjectName(QStringLiteral("conditionsClose"));
    closeButton->setAccessibleName(closeButton->text());
    closeButton->setFont(faceFont(Face::Serif, 12));
    // Push buttons in a dialog answer Enter by default. Here Enter finishes a typed value in a box
    // and must not close the window as well.
    closeButton->setAutoDefault(false);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::close);

    auto* left = new QVBoxLayout;
    left->addWidget(presetCaption);
    left->addWidget(presetList);
    left->addStretch();
    left->addWidget(stationSnr);
    left->addWidget(closeButton, 0, Qt::AlignLeft);

    // ---- the receiver ------------------------------------------------------------------------
    QGroupBox* rx = group(this, "receiverGroup", tr("Приёмник"));
    auto* rxGrid = gridOf(rx);
    filterOn = check(rx, "filterOn", tr("Полоса"), tr("Полоса фильтра"));
    filterOn->setToolTip(tr("CW-фильтр вокруг вашего тона"));
    filterWidth = intBox(rx, "filterWidth", tr("Ширина полосы, Гц"), tr(" Гц"), 150, 1000, 50);
    rxGrid->addWidget(filterOn, 0, 0);
    rxGrid->addWidget(filterWidth, 0, 1);
    auto* noiseCaption = label(rx, tr("Шум эфира:"));
    synthNoise = check(rx, "synthNoise", tr("Синтез"), tr("Шум эфира: Синтез"));
    synthNoise->setToolTip(tr("Шум приёмника вместо записи"));
    rxGrid->addWidget(noiseCaption, 1, 0);
    rxGrid->addWidget(synthNoise, 1, 1);
    agcOn = check(rx, "agcOn", tr("АРУ"), tr("АРУ приёмника"));
    agcOn->setToolTip(tr("Быстрая атака, спад около 200 мс: громкая станция не оглушает"));
    rxGrid->addWidget(agcOn, 2, 0);
    agcHang = intBox(rx, "agcHang", tr("Удержание АРУ, мс"), tr(" мс"), 0, 1000, 50);
    agcHang->setToolTip(tr("Сколько АРУ держит усиление после громкого сигнала, прежде чем отпустить"));
    rxGrid->addWidget(agcHang, 2, 1);
    noiseBlanker = check(rx, "noiseBlanker", tr("Подавитель импульсных помех"));
    noiseBlanker->setToolTip(tr("Вырезает треск; громкие сигналы он тоже подрезает"));
    rxGrid->addWidget(noiseBlanker, 3, 0, 1, 4);
    qskListening = check(rx, "qskListening", tr("Прослушивание между знаками (QSK)"));
    qskListening->setToolTip(tr("Эфир слышен и во время вашей передачи"));
    rxGrid->addWidget(qskListening, 4, 0, 1, 4);
    sidetone = intBox(rx, "sidetoneLevel", tr("Уровень самоконтроля, дБ"), tr(" дБ"), -30, 6, 1);
    sidetone->setToolTip(tr("Громкость ваших собственных передач: CQ, позывного, TU"));
    rxGrid->addWidget(label(rx, tr("Уровень самоконтроля:")), 5, 0);
    rxGrid->addWidget(sidetone, 5, 1);

    // ---- the stations' strength ------------------------------------------------------------------
    QGroupBox* strength = group(this, "strengthGroup", tr("Сила сигнала"));
    auto* snrGrid = gridOf(strength);
    snrOn = check(strength, "snrOn", tr("С/Ш от"), tr("Сигнал/шум станций"));
    // The limits are real numbers but are shown and typed as whole decibels, as no decimals are
    // asked for. Both boxes run from −10 to 40, as keepOrdered() needs.
    snrMin = realBox(strength, "snrMin", tr("Сигнал/шум от, дБ"), tr(" дБ"), -10, 40, 1, 0);
    snrMax = realBox(strength, "snrMax", tr("Сигнал/шум до, дБ"), tr(" дБ"), -10, 40, 1, 0);
    rangeRow(snrGrid, 0, snrOn, snrMin, snrMax);
    snrNote = label(strength,
                    tr("С/Ш — мощность тона к мощности шума в полосе 500 Гц на входе приёмника "
                       "(до фильтра). Каждой станции — своё значение в этих пределах."),
                    "snrNote");
    // Without wrapping, the note would stay on one line and stretch the whole middle column to its
    // length.
    snrNote->setWordWrap(true);
    snrNote->setFont(faceFont(Face::Serif, 10));
    snrGrid->addWidget(snrNote, 1, 0, 1, 4);
    imperfectShare =
        intBox(strength, "imperfectShare", tr("Доля неидеальных станций, %"), tr(" %"), 0, 100, 10);
    imperfectShare->setToolTip(tr("Уход и чирп тона, щелчки, тяжёлая или лёгкая манипуляция, фон, "
                                  "неровная рука на полуавтомате"));
    snrGrid->addWidget(label(strength, tr("Неидеальные станции:")), 2, 0);
    snrGrid->addWidget(imperfectShare, 2, 1);

    // ---- interference --------------------------------------------------------------------------
    QGroupBox* qrm = group(this, "qrmGroup", tr("Помехи (QRM)"));
    auto* qrmGrid = gridOf(qrm);
    qrmOn = check(qrm, "qrmOn", tr("Мешающая станция в среднем раз в"), tr("Помехи QRM"));
    qrmInterval =
        intBox(qrm, "qrmInterval", tr("Средний промежуток между помехами, с"), tr(" с"), 30, 600, 10);
    // Setting the range has left the box at its bottom, 30. The start value is given before the
    // connections are made, so it is not reported as a change.
    qrmInterval->setValue(120);
    qrmGrid->addWidget(qrmOn, 0, 0);
    qrmGrid->addWidget(qrmInterval, 0, 1);
    carpet = intBox(qrm, "carpetSignals", tr("Загрузка диапазона, сигналов в 2 кГц"), QString(), 0, 30, 1);
    // The text stands in place of the number at the bottom of the range; the value read from the
    // box is still 0.
    carpet->setSpecialValueText(tr("нет"));
    carpet->setToolTip(tr("Слабые станции вокруг вас: зовут CQ, работают друг с другом"));
    qrmGrid->addWidget(label(qrm, tr("Загрузка диапазона:")), 1, 0);
    qrmGrid->addWidget(carpet, 1, 1);

    groups = new QVBoxLayout;
    groups->addWidget(rx);
    groups->addWidget(strength);
    groups->addWidget(qrm);
    groups->addStretch(); // what is added later goes above this

    // ---- fading --------------------------------------------------------------------------------
    QGroupBox* qsb = group(this, "qsbGroup", tr("Замирания (QSB)"));
    auto* qsbGrid = gridOf(qsb);
    qsbShare = intBox(qsb, "qsbShare", tr("Доля станций с замираниями, %"), QStringLiteral(" %"), 0, 100, 10);
    qsbGrid->addWidget(label(qsb, tr("Доля станций:")), 0, 0);
    qsbGrid->addWidget(qsbShare, 0, 1);
    // Two decimals are needed here, because the lowest value and the step are both 0.05.
    qsbSpreadMin =
        realBox(qsb, "qsbSpreadMin", tr("Скорость замираний от, Гц"), tr(" Гц"), 0.05, 2.0, 0.05, 2);
    qsbSpreadMax =
        realBox(qsb, "qsbSpreadMax", tr("Скорость замираний до, Гц"), tr(" Гц"), 0.05, 2.0, 0.05, 2);
    QLabel* spreadCaption = label(qsb, tr("Скорость от"));
    spreadCaption->setToolTip(tr("Доплеровский разброс пути: чем больше, тем чаще замирания"));
    rangeRow(qsbGrid, 1, spreadCaption, qsbSpreadMin, qsbSpreadMax);
    qsbDepth = new QSlider(Qt::Horizontal, qsb);
    qsbDepth->setObjectName(QStringLiteral("qsbDepth"));
    qsbDepth->setAccessibleName(tr("Глубина замираний"));
    // The slider holds an index into depthSteps(), not the K itself: with five steps it runs from
    // 0 to 4. The list must have at least one entry.
    qsbDepth->setRange(0, static_cast<int>(depthSteps().size()) - 1);
    // The default page of 10 would leap over many steps at once; this way Page Up and Page Down
    // move by a single one.
    qsbDepth->setPageStep(1);
    qsbDepth->setTickPosition(QSlider::TicksBelow);
    qsbDepth->setToolTip(tr("Райсовский K: от ровного сигнала до замираний по Рэлею"));
    qsbGrid->addWidget(label(qsb, tr("Глубина:")), 2, 0);
    qsbGrid->addWidget(qsbDepth, 2, 1, 1, 3);
    // The two words mark the ends of the slider, which spans columns 1 to 3 in the row above.
    qsbGrid->addWidget(label(qsb, tr("ровно")), 3, 1);
    QLabel* rayleigh = label(qsb, tr("по Рэлею"));
    rayleigh->setAlignment(Qt::AlignRight);
    qsbGrid->addWidget(rayleigh, 3, 3);
    qsbDepthText = label(qsb, QString(), "qsbDepthText");
    qsbDepthText->setFont(faceFont(Face::Serif, 12, true));
    setTextColor(qsbDepthText, qcolor(contest::colors::blue));
    qsbGrid->addWidget(qsbDepthText, 4, 0, 1, 4);

    // ---- auroral flutter ---------------------------------------------------------------------------
    QGroupBox* flutter = group(this, "flutterGroup", tr("Флаттер (аврора)"));
    auto* flutterGrid = gridOf(flutter);
    flutterShare =
        intBox(flutter, "flutterShare", tr("Доля станций с флаттером, %"), QStringLiteral(" %"), 0, 100, 10);
    flutterGrid->addWidget(label(flutter, tr("Доля станций:")), 0, 0);
    flutterGrid->addWidget(flutterShare, 0, 1);
    // Both limits run from 10 to 40, so either can follow the other all the way when keepOrdered()
    // moves it.
    flutterSpreadMin =
        intBox(flutter, "flutterSpreadMin", tr("Разброс флаттера от, Гц"), tr(" Гц"), 10, 40, 1);
    flutterSpreadMax =
        intBox(flutter, "flutterSpreadMax", tr("Разброс флаттера до, Гц"), tr(" Гц"), 10, 40, 1);
    rangeRow(flutterGrid, 1, label(flutter, tr("Разброс от")), flutterSpreadMin, flutterSpreadMax);

    // ---- static ------------------------------------------------------------------------------------
    QGroupBox* qrn = group(this, "qrnGroup", tr("Треск (QRN)"));
    auto* qrnGrid = gridOf(qrn);
    // Steps by whole discharges, but one decimal lets a rate such as 0.5 be typed.
    qrnPerMinute = realBox(qrn, "qrnPerMinute", tr("Разрядов в минуту"), QString(), 0, 120, 1, 1);
    qrnPerMinute->setSpecialValueText(tr("нет"));
    qrnGrid->addWidget(label(qrn, tr("Разрядов в минуту:")), 0, 0);
    qrnGrid->addWidget(qrnPerMinute, 0, 1);
    qrnLevel = intBox(qrn, "qrnLevel", tr("Уровень треска над шумом, дБ"), tr(" дБ"), 0, 40, 1);
    qrnGrid->addWidget(label(qrn, tr("Уровень над шумом:")), 1, 0);
    qrnGrid->addWidget(qrnLevel, 1, 1);

    auto* right = new QVBoxLayout;
    right->addWidget(qsb);
    right->addWidget(flutter);
    right->addWidget(qrn);
    right->addStretch();

    // The column layouts were made without a parent; adding them here gives them to the dialog's
    // own layout.
    auto* all = new QHBoxLayout(this);
    all->addLayout(left);
    all->addLayout(groups);
    all->addLayout(right);

    // ---- what the controls do ------------------------------------------------------------------------
    keepOrdered(snrMin, snrMax);
    keepOrdered(qsbSpreadMin, qsbSpreadMax);
    keepOrdered(flutterSpreadMin, flutterSpreadMax);
    // Slots run in the order they were connected. As keepOrdered() came first, a pair is already
    // in order when changed() is called. A box that pushes its partner along leads to two calls,
    // the partner's first.
    for (QCheckBox* b : {filterOn, synthNoise, agcOn, snrOn, qrmOn, noiseBlanker, qskListening})
        connect(b, &QCheckBox::toggled, this, &ConditionsDialog::changed);
    for (QSpinBox* b : {filterWidth, agcHang, sidetone, imperfectShare, carpet, qsbShare, flutterShare,
                        flutterSpreadMin, flutterSpreadMax, qrnLevel, qrmInterval})
        connect(b, &QSpinBox::valueChanged, this, &ConditionsDialog::changed);
    for (QDoubleSpinBox* b : {snrMin, snrMax, qsbSpreadMin, qsbSpreadMax, qrnPerMinute})
        connect(b, &QDoubleSpinBox::valueChanged, this, &ConditionsDialog::changed);
    // Goes through a lambda because the step has to be turned into its K before changed() runs.
    // While showing_ is set, depthK_ is left alone, so a K lying between two steps is not replaced
    // by that of a step.
    connect(qsbDepth, &QSlider::valueChanged, this, [this](int step) {
        if (showing_) return;
        depthK_ = depthSteps()[static_cast<std::size_t>(step)];
        changed();
    });
    // Fires for a row picked with the mouse or keys and also for one set from code; the row is −1
    // when no entry is current.
    connect(presetList, &QListWidget::currentRowChanged, this, &ConditionsDialog::presetChosen);

    // Comes after all controls and connections exist. No callback has been registered yet, so the
    // owner hears nothing of these defaults; MainWindow shows the trainer's own conditions before
    // it opens the window.
    showConditions(band::Conditions{});
    // No station is being worked as far as a new window knows, so it starts without a figure.
    showStationSnr(std::nullopt);
}

// Holds a single callback: a second call replaces the first. MainWindow's callback calls
// showConditions() before it returns, so the controls can be set again while a change is still
// being reported.
void ConditionsDialog::onChange(std::function<void(const band::Conditions&)> changed) {
    changed_ = std::move(changed);
}

// Title and locale changes made in the constructor already arrive here, before the controls exist.
// Only a language change may go on to enableDependents(), which works on those controls.
void ConditionsDialog::changeEvent(QEvent* e) {
    QDialog::changeEvent(e);
    if (e->type() == QEvent::LanguageChange) enableDependents(); // the depth's words and numbers
}

} // namespace dashwin
