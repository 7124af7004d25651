#pragma once

#include "views/frame/AdminView.h"
#include "views/look/AdminThemed.h"

#include <memory>

// A step source that keeps the window on one step: no loto open for consultation, none played for real.
inline StepSource fixedStep(StepSource::Step step)
{
    return StepSource{[step] { return step; },
                      [] { return nullptr; },
                      [] {
                          return false;
                      }};
}

// The admin window over these services and parts, in the admin look, shown at 1440 × 900.
inline std::unique_ptr<AdminView> shownAdminWindow(const AdminViewServices& services, AdminViewParts parts)
{
    auto view = std::make_unique<AdminView>(services, std::move(parts), false);
    services.look.applyTo(*view);
    view->resize(1440, 900);
    view->show();
    return view;
}
