#pragma once

#include "main_window.hpp"

#include "pulvane/job_fields.hpp"

#include <array>
#include <string>

namespace pulvane::win {

// The main window's text fields and the job field each one holds: the window reads the fields
// through it and starts them out with the job's defaults.
struct JobFieldControl {
    int id;
    std::string JobFields::*text;
};

inline constexpr std::array<JobFieldControl, 12> kJobFieldControls{{
    {MainWindow::csValue, &JobFields::toothCount},
    {MainWindow::wyrValue, &JobFields::outsideDiameter},
    {MainWindow::ccrValue, &JobFields::grooveArcDiameter},
    {MainWindow::ckValue, &JobFields::toothWidth},
    {MainWindow::drValue, &JobFields::cutterDiameter},
    {MainWindow::fcsValue, &JobFields::layerDepth},
    {MainWindow::jgfValue, &JobFields::feedRate},
    {MainWindow::zjgfValue, &JobFields::zFeedRate},
    {MainWindow::jgwValue, &JobFields::plungeHeight},
    {MainWindow::aqhValue, &JobFields::safeHeight},
    {MainWindow::zxkrValue, &JobFields::boreDiameter},
    {MainWindow::cjgylValue, &JobFields::allowance},
}};

} // namespace pulvane::win
