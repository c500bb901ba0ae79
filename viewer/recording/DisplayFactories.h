#pragma once
// How a recording window makes the display's objects: its composite view by ProgID and its
// printout by class id. The registered ones by default; tests hand in fakes.
#include <functional>
#include <string>

#include "platform/com/Unknown.h"

struct DisplayFactories {
    std::function<HRESULT(const std::string& progId, IUnknown** control)> control;
    std::function<HRESULT(IUnknown** printout)> printout;

    static DisplayFactories Registered();
};
