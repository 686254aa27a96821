#include "support/form_rig.h"

namespace testing_support {

FormRig::FormRig(bool withStartupCallbook) {
    if (withStartupCallbook) workdir.writeStartupCallbook();
}

// The form goes first, while its surroundings are still there.
FormRig::~FormRig() {
    form.reset();
}

contest::Ports FormRig::ports(std::uint32_t seed) {
    contest::Ports p;
    p.windowThread = &windowThread;
    p.messageBox = &messageBox;
    p.view = &view;
    p.noise = &noise;
    p.seed = seed;
    return p;
}

mainForm& FormRig::build(std::uint32_t seed) {
    form = std::make_unique<mainForm>(ports(seed));
    return *form;
}

} // namespace testing_support
