// The country file read once on a worker of its own: begun without waiting, waited for where it
// is looked up, shared by everyone holding the installed file's reading.

#include "score/country_load.h"

#include <gtest/gtest.h>

#include <thread>

using score::CountryFileLoad;

TEST(CountryFileLoad, IsReadOnAWorkerOnceAndOnlyWhenBegunOrAskedFor) {
    CountryFileLoad load(QStringLiteral("tests/score/cty_fixture.dat"));
    EXPECT_FALSE(load.begun()) << "nothing is read before it can be needed";
    load.begin();
    load.begin();
    const score::CountryFile& f = load.get();
    EXPECT_TRUE(load.ready());
    EXPECT_FALSE(f.empty());
    EXPECT_TRUE(f.lookup(QStringLiteral("DL1ABC")));
    EXPECT_NE(load.readOn(), std::this_thread::get_id()) << "read on the worker, not the caller";
    EXPECT_EQ(&load.get(), &f) << "read once";
}

TEST(CountryFileLoad, GetBeginsTheReadingAndAMissingFileReadsEmpty) {
    CountryFileLoad load(QStringLiteral("/nonexistent/cty.dat"));
    EXPECT_TRUE(load.get().empty());
    EXPECT_TRUE(load.begun());
    EXPECT_NE(load.readOn(), std::this_thread::get_id());
}

TEST(CountryFileLoad, TheInstalledFilesReadingIsSharedWhileHeld) {
    const auto a = CountryFileLoad::installed();
    const auto b = CountryFileLoad::installed();
    EXPECT_EQ(a.get(), b.get());
}
