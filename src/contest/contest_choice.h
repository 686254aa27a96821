#pragma once
// What the operator chose to work: the contest (its row's mode), the CQ it calls and the level.

#include <QString>

#include <cstdint>

namespace contest {

struct ContestChoice {
    std::int32_t mode = 1;
    QString cq = QString("WSEM ");
    std::int32_t level = 2;
};

} // namespace contest
