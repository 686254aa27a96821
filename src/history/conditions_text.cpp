/*
 * Turns band conditions into JSON text and back, and into matching lists of names and values for a
 * table. All four functions walk the same `fields` table, so the text and the columns cover the
 * same settings. Adding a row there extends all of them at once.
 */
#include "history/conditions_text.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace history {

namespace {

// Ties a name to one member of band::Conditions. Exactly one of the three member pointers is set
// in a row, and the functions test which one is non-null to choose the type; the test is on the
// pointer, not on the setting's value.
struct Field {
    const char* name;
    bool band::Conditions::*flag = nullptr;
    int band::Conditions::*whole = nullptr;
    double band::Conditions::*real = nullptr;
};

// The names are the keys of stored texts, so renaming one makes older texts fall back to the
// default for it. The row order is the column order of conditionsNames() and conditionsValues().
const Field fields[] = {
    {"filterOn", &band::Conditions::filterOn},
    {"filterWidthHz", nullptr, &band::Conditions::filterWidthHz},
    {"synthNoise", &band::Conditions::synthNoise},
    {"snrOn", &band::Conditions::snrOn},
    {"snrMinDb", nullptr, nullptr, &band::Conditions::snrMinDb},
    {"snrMaxDb", nullptr, nullptr, &band::Conditions::snrMaxDb},
    {"agcOn", &band::Conditions::agcOn},
    {"qsbShare", nullptr, nullptr, &band::Conditions::qsbShare},
    {"qsbSpreadMinHz", nullptr, nullptr, &band::Conditions::qsbSpreadMinHz},
    {"qsbSpreadMaxHz", nullptr, nullptr, &band::Conditions::qsbSpreadMaxHz},
    {"qsbRicianK", nullptr, nullptr, &band::Conditions::qsbRicianK},
    {"flutterShare", nullptr, nullptr, &band::Conditions::flutterShare},
    {"flutterSpreadMinHz", nullptr, nullptr, &band::Conditions::flutterSpreadMinHz},
    {"flutterSpreadMaxHz", nullptr, nullptr, &band::Conditions::flutterSpreadMaxHz},
    {"qrnPerMinute", nullptr, nullptr, &band::Conditions::qrnPerMinute},
    {"qrnLevelDb", nullptr, nullptr, &band::Conditions::qrnLevelDb},
    {"qrmMeanIntervalS", nullptr, nullptr, &band::Conditions::qrmMeanIntervalS},
    {"agcHangMs", nullptr, nullptr, &band::Conditions::agcHangMs},
    {"noiseBlanker", &band::Conditions::noiseBlanker},
    {"qskListening", &band::Conditions::qskListening},
    {"carpetSignals", nullptr, &band::Conditions::carpetSignals},
    {"imperfectShare", nullptr, nullptr, &band::Conditions::imperfectShare},
    {"sidetoneDb", nullptr, nullptr, &band::Conditions::sidetoneDb},
};

} // namespace

QString conditionsText(const band::Conditions& c) {
    QJsonObject o;
    for (const Field& f : fields) {
        const QString key = QString::fromLatin1(f.name);
        if (f.flag) o[key] = c.*f.flag;
        if (f.whole) o[key] = c.*f.whole;
        if (f.real) o[key] = c.*f.real;
    }
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

band::Conditions conditionsOf(const QString& text) {
    band::Conditions c;
    // Text that is not a JSON object yields an empty object here, so every setting keeps its
    // default.
    const QJsonObject o = QJsonDocument::fromJson(text.toUtf8()).object();
    for (const Field& f : fields) {
        const QJsonValue v = o.value(QString::fromLatin1(f.name));
        // A value of the wrong JSON type is passed over like a lacking one, which leaves the
        // default in place.
        if (f.flag && v.isBool()) c.*f.flag = v.toBool();
        if (f.whole && v.isDouble()) c.*f.whole = v.toInt();
        if (f.real && v.isDouble()) c.*f.real = v.toDouble();
    }
    return c.clamped();
}

QStringList conditionsNames() {
    QStringList names;
    for (const Field& f : fields)
        names << QString::fromLatin1(f.name);
    return names;
}

QStringList conditionsValues(const band::Conditions& c) {
    QStringList values;
    for (const Field& f : fields) {
        if (f.flag) values << QString::number(c.*f.flag ? 1 : 0);
        if (f.whole) values << QString::number(c.*f.whole);
        // QString::number keeps six significant digits, so 0.12345678 becomes 0.123457 in a
        // column, while the JSON text carries the value more exactly.
        if (f.real) values << QString::number(c.*f.real);
    }
    return values;
}

} // namespace history
