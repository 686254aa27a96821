#include "contest/main_form.h"

void mainForm::setConditions(const band::Conditions& c) {
    std::lock_guard lock(mtx);
    conditions = c.clamped();
}

band::Conditions mainForm::currentConditions() const {
    std::lock_guard lock(mtx);
    return conditions;
}
