// The exit status of every program that takes an issue folder, when the
// folder cannot be written or read, or has a problem: the same number for
// the window, the runner and the exporter.
#pragma once

inline constexpr int kIssueFolderExitCode = 5;
