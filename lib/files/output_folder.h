// The folders a tool's outputs go into, made when missing, with their
// missing parents, so that an editor can name a folder before it exists.
#pragma once

#include <string>
#include <vector>

// Makes folder unless it is one already; with own, a link to a folder is
// no folder (a tool's own subfolder must not lead elsewhere). Appends it
// to made when made. Returns "" or "FOLDER: cannot create the folder:
// REASON".
std::string MakeOutputFolder(const std::string& folder, bool own, std::vector<std::string>& made);

// The same for path and each missing folder above it, the outermost
// first; the path is the user's choice, so a link to a folder serves.
std::string MakeOutputFolders(const std::string& path, std::vector<std::string>& made);
