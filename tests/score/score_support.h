#pragma once
// Small logs for the score tests: contacts built in one line, the country fixture.

#include "score/contact.h"
#include "score/country_file.h"

#include <QString>

namespace score_test {

// A contact copied right unless a copy is given; logged t minutes after 12:00 UTC.
struct C {
    QString call, item1 = {}, item2 = {};
    bool number = false;
    QString callCopy = {}, item1Copy = {}, item2Copy = {};
    int wpm = 30;
    int minute = 0;
};

score::Contact contact(const C& c);
score::Log log(std::initializer_list<C> cs);
QDateTime at(int minute, int second = 0);

// tests/score/cty_fixture.dat
const score::CountryFile& fixtureCountries();

} // namespace score_test
