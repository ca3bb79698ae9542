#pragma once
// Calls the TMainFrm handler that the declaration binds to an event.

#include <string_view>

#include "ui/common/main_frm_declaration.h"

namespace tintlore {

class TMainFrm;

// `argument` is the link's or anchor's address for the link handlers and unused by the others.
// Handler::None does nothing.
void CallHandler(TMainFrm& frm, declaration::Handler handler, std::u16string_view argument = {});

} // namespace tintlore
