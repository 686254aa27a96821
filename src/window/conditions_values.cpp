/*
 * Moves a band::Conditions value between its caller and the dialog's controls, both ways, and
 * keeps the preset list's row in step. An edit goes through changed(), which reads the controls
 * back and tells the listener; a row chosen goes through presetChosen(), which fills the controls
 * by showConditions() and then tells it. Both return at once while showing_ is set, so controls
 * filled by code do not count as the operator's edits. The fading K is held in depthK_ rather than
 * read from the slider.
 */
#include "window/conditions_dialog.h"

#include "window/language.h"
#include "window/snr_text.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QSlider>
#include <QSpinBox>

#include <cmath>

// What the conditions dialog shows and reads: the conditions in its controls and back, the
// preset they match, the controls that follow a box ticked, the fading depth's words.

namespace dashwin {

namespace {

// A number written the Russian way: 0.5 → "0,5".
QString decimal(double v) {
    // Four significant digits with no trailing zeros, so 7.0 comes out as "7"; the point then
    // becomes the current language's decimal sign.
    return QString::number(v, 'g', 4).replace(QChar('.'), QLocale(currentLanguage()).decimalPoint());
}

} // namespace

// An index here is also the slider's position: showConditions() hands it to qsbDepth as it stands.
// Inserting or reordering steps therefore changes what each position means.
const std::vector<double>& ConditionsDialog::depthSteps() {
    static const std::vector<double> steps{band::kSteadyK, 50, 20, 10, 7, 5, 4, 3, 2, 1, 0.5, 0};
    return steps;
}

// Both ends are answered first, which also keeps log10 away from zero. For K = 5 the word is
// "средние" and 10·log10(5) = 6.99 is shown as 7.0; for K = 0.5 the level is negative and gets a
// true minus sign, −3.0.
QString ConditionsDialog::depthText(double k) {
    if (k >= band::kSteadyK) return tr("без замираний: K ≥ 1000 (30 дБ)");
    if (k <= 0.0) return tr("полные, по Рэлею: K = 0");
    const QString words = k >= 10  ? tr("неглубокие")
                          : k >= 3 ? tr("средние")
                          : k >= 1 ? tr("глубокие")
                                   : tr("очень глубокие");
    QString db = QString::number(10.0 * std::log10(k), 'f', 1)
                     .replace(QChar('.'), QLocale(currentLanguage()).decimalPoint());
    return tr("%1: K = %2 (%3 дБ)").arg(words, decimal(k), db.replace(QChar('-'), QStringLiteral("−")));
}

// Returns the first preset equal in every field that == compares, so one control a single step off
// is enough to give no preset. The caller's sidetone level is copied into the candidate first,
// which makes that field match whatever it is.
std::optional<int> ConditionsDialog::presetOf(const band::Conditions& c) {
    const auto& list = band::presets();
    for (std::size_t i = 0; i < list.size(); ++i) {
        // The operator's own level is no part of a preset.
        band::Conditions own = list[i].conditions;
        own.sidetoneDb = c.sidetoneDb;
        if (own == c) return static_cast<int>(i);
    }
    return std::nullopt;
}

band::Conditions ConditionsDialog::conditions() const {
    band::Conditions c;
    c.filterOn = filterOn->isChecked();
    c.filterWidthHz = filterWidth->value();
    c.synthNoise = synthNoise->isChecked();
    c.snrOn = snrOn->isChecked();
    c.snrMinDb = snrMin->value();
    c.snrMaxDb = snrMax->value();
    c.agcOn = agcOn->isChecked();
    c.agcHangMs = agcHang->value();
    // Shares are whole percents in the controls and fractions in the conditions: 30 becomes 0.3.
    c.imperfectShare = imperfectShare->value() / 100.0;
    c.carpetSignals = carpet->value();
    c.qsbShare = qsbShare->value() / 100.0;
    c.qsbSpreadMinHz = qsbSpreadMin->value();
    c.qsbSpreadMaxHz = qsbSpreadMax->value();
    // Taken from the field, since the slider knows just the listed steps and a K between two of
    // them would be lost.
    c.qsbRicianK = depthK_;
    c.flutterShare = flutterShare->value() / 100.0;
    c.flutterSpreadMinHz = flutterSpreadMin->value();
    c.flutterSpreadMaxHz = flutterSpreadMax->value();
    c.qrnPerMinute = qrnPerMinute->value();
    c.qrnLevelDb = qrnLevel->value();
    // An interval of zero is how the conditions say QRM is off; the box keeps its number for when
    // the tick returns.
    c.qrmMeanIntervalS = qrmOn->isChecked() ? qrmInterval->value() : 0.0;
    c.noiseBlanker = noiseBlanker->isChecked();
    c.qskListening = qskListening->isChecked();
    c.sidetoneDb = sidetone->value();
    return c;
}

void ConditionsDialog::showConditions(const band::Conditions& c) {
    // Set before the first control is touched: setters emit change signals, and a changed() run
    // halfway would report a mixture of old and new settings.
    showing_ = true;
    filterOn->setChecked(c.filterOn);
    filterWidth->setValue(c.filterWidthHz);
    synthNoise->setChecked(c.synthNoise);
    snrOn->setChecked(c.snrOn);
    snrMin->setValue(c.snrMinDb);
    snrMax->setValue(c.snrMaxDb);
    agcOn->setChecked(c.agcOn);
    agcHang->setValue(static_cast<int>(std::lround(c.agcHangMs)));
    // Rounded rather than cut: 0.29 * 100.0 falls just under 29 in binary, and a plain cast would
    // show 28.
    imperfectShare->setValue(static_cast<int>(std::lround(c.imperfectShare * 100.0)));
    carpet->setValue(c.carpetSignals);
    noiseBlanker->setChecked(c.noiseBlanker);
    qskListening->setChecked(c.qskListening);
    sidetone->setValue(static_cast<int>(std::lround(c.sidetoneDb)));
    qsbShare->setValue(static_cast<int>(std::lround(c.qsbShare * 100.0)));
    qsbSpreadMin->setValue(c.qsbSpreadMinHz);
    qsbSpreadMax->setValue(c.qsbSpreadMaxHz);
    depthK_ = c.qsbRicianK;
    // The step nearest the K (in log(1 + K), which keeps Rayleigh's 0 in reach).
    const auto& steps = depthSteps();
    // For K = 6 the distances are about 0.13 to step 7 and 0.15 to step 5, so 7 (index 4) wins.
    // The strict comparison leaves a tie with the earlier, steadier step.
    std::size_t nearest = 0;
    for (std::size_t i = 1; i < steps.size(); ++i)
        if (std::abs(std::log1p(steps[i]) - std::log1p(c.qsbRicianK)) <
            std::abs(std::log1p(steps[nearest]) - std::log1p(c.qsbRicianK)))
            nearest = i;
    qsbDepth->setValue(static_cast<int>(nearest));
    flutterShare->setValue(static_cast<int>(std::lround(c.flutterShare * 100.0)));
    flutterSpreadMin->setValue(static_cast<int>(std::lround(c.flutterSpreadMinHz)));
    flutterSpreadMax->setValue(static_cast<int>(std::lround(c.flutterSpreadMaxHz)));
    qrnPerMinute->setValue(c.qrnPerMinute);
    qrnLevel->setValue(static_cast<int>(std::lround(c.qrnLevelDb)));
    qrmOn->setChecked(c.qrmMeanIntervalS > 0.0);
    if (c.qrmMeanIntervalS > 0.0) qrmInterval->setValue(static_cast<int>(std::lround(c.qrmMeanIntervalS)));
    // Needs the boxes ticked and depthK_ set above, as it reads both.
    enableDependents();
    // Compares the conditions as given, not as read back, so rounding in the whole-number controls
    // cannot hide a preset. It moves the list's row, hence still under showing_.
    markPreset(c);
    showing_ = false;
}

// No value gives an empty text, which hides the label; its accessible name then falls back to the
// general words.
void ConditionsDialog::showStationSnr(std::optional<double> snrDb) {
    const QString text = snrDb ? tr("Станция в работе: С/Ш %1").arg(snrText(*snrDb)) : QString();
    if (stationSnr->text() != text) stationSnr->setText(text);
    stationSnr->setAccessibleName(text.isEmpty() ? tr("Станция в работе") : text);
    stationSnr->setVisible(!text.isEmpty());
}

void ConditionsDialog::changed() {
    if (showing_) return;
    enableDependents();
    const band::Conditions c = conditions();
    // Marking moves the list's current row, which must not be taken for a preset being chosen. The
    // flag is down again before the listener is called.
    showing_ = true;
    markPreset(c);
    showing_ = false;
    if (changed_) changed_(c);
}

void ConditionsDialog::presetChosen(int row) {
    // The row just past the presets is the operator's own entry; choosing it changes nothing, and
    // neither does -1, the list's value for no row.
    if (showing_ || row < 0 || row >= static_cast<int>(band::presets().size())) return;
    band::Conditions c = band::presets()[static_cast<std::size_t>(row)].conditions;
    c.sidetoneDb = sidetone->value(); // the operator's own level stays as it is
    showConditions(c);
    // showConditions() tells nobody, so the listener is told here.
    if (changed_) changed_(c);
}

// A control switched off keeps its value, and conditions() still reads it. The depth's words are
// set just when they differ from those shown.
void ConditionsDialog::enableDependents() {
    filterWidth->setEnabled(filterOn->isChecked());
    agcHang->setEnabled(agcOn->isChecked());
    snrMin->setEnabled(snrOn->isChecked());
    snrMax->setEnabled(snrOn->isChecked());
    qrmInterval->setEnabled(qrmOn->isChecked());
    const QString depth = depthText(depthK_);
    if (qsbDepthText->text() != depth) {
        qsbDepthText->setText(depth);
        qsbDepthText->setAccessibleName(tr("Глубина: %1").arg(depth));
        qsbDepth->setAccessibleDescription(depth);
    }
}

// The own entry exists just while the settings match no preset, and sits at the index equal to the
// number of presets. Removing or selecting rows moves the current row, so callers here hold
// showing_ true.
void ConditionsDialog::markPreset(const band::Conditions& c) {
    const int presets = static_cast<int>(band::presets().size());
    const std::optional<int> preset = presetOf(c);
    if (preset) {
        // takeItem() hands the item over to the caller, so it has to be deleted here.
        if (presetList->count() > presets) delete presetList->takeItem(presets);
        presetList->setCurrentRow(*preset);
        return;
    }
    if (presetList->count() == presets) {
        auto* own = new QListWidgetItem(ownEntry(), presetList);
        own->setBackground(qcolor(presets % 2 ? contest::colors::logRowGrey : contest::colors::stripe));
        own->setToolTip(tr("Ваши собственные настройки"));
    }
    presetList->setCurrentRow(presets);
}

} // namespace dashwin
