// The names inside an issue folder (docs/issue_folder.md): its folders and
// the artwork files under assets/. The build takes the artwork's names from
// this file too (issue/folder_layout.cmake), to convert the built-in
// artwork and to embed the built-in issue, so each is written once: one to
// a line, as `inline constexpr char kWhatFile[] = "name";`.
#pragma once

inline constexpr char kPagesFolder[] = "pages";
inline constexpr char kAssetsFolder[] = "assets";
inline constexpr char kFontsFolder[] = "assets/fonts";
inline constexpr char kMusicFolder[] = "music";

// The artwork, relative to assets/.
inline constexpr char kTitlePictureFile[] = "title_picture.png";
inline constexpr char kMenuPaletteFile[] = "menu_palette.txt";
inline constexpr char kLargeFontTextFile[] = "fonts/large_font.txt";
inline constexpr char kLargeFontSheetFile[] = "fonts/large_font.png";
inline constexpr char kMenuFontTextFile[] = "fonts/menu_font.txt";
inline constexpr char kMenuFontSheetFile[] = "fonts/menu_font.png";

inline constexpr const char* kArtFiles[] = {kTitlePictureFile,   kMenuPaletteFile,  kLargeFontTextFile,
                                            kLargeFontSheetFile, kMenuFontTextFile, kMenuFontSheetFile};
