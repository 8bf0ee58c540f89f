#include "tools/export/web_issue.h"

#include "tools/export/web_map.h"

std::string WebIssueJson(const std::vector<std::string>& files, const MagazineMap& map,
                         const TourPictures& pictures) {
    std::string json = "{\"files\": [";
    for (std::size_t i = 0; i < files.size(); ++i) json += (i == 0 ? "" : ", ") + Json(files[i]);
    return json + "],\n\"map\": " + WebMapJson(map, pictures) + "}\n";
}
