// render [--as TYPE] FILE [--grid N] [--count K] --out PNG: draws one grid with its answers,
// for an author to look at; with --count, grids N to N+K-1 side by side on one sheet, drawn
// smaller, so that a series can be read a month at a time. Column 0 is on the left, as cell indices
// run; clue cells are dark with a notch on each side where an answer starts (left: across, bottom:
// down); the first cell of each answer carries its entry number, and the clues are listed below.
// Drawn on SDL surfaces without a window.

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <charconv>
#include <iostream>
#include <memory>

#include "Commands.h"
#include "GridFiles.h"
#include "data/CellCodes.h"
#include "platform/storage/Files.h"
#include "platform/text/ArabicShaper.h"
#include "platform/text/Utf16.h"

namespace zr::grids {
namespace {

// Sizes in pixels, apart from ListFont, which is a font size. The other two font sizes follow from
// Cell: 64 gives 40 for letters and 12 for entry numbers, 40 gives 25 and 8.
struct Scale {
  int Cell, Margin, Line, ListFont, MinWidth;
};
constexpr Scale kSingle{64, 24, 40, 22, 960};
constexpr Scale kSheet{40, 16, 24, 15, 600};
constexpr int kSheetColumns = 6;

// Letters look best in Naskh; the clue list is shaped into presentation forms, which
// DejaVu Sans covers in full.
constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// In order of preference: OpenFont takes the first one that exists and opens.
const char* const kLetterFonts[] = {
    "/usr/share/fonts/truetype/noto/NotoNaskhArabic-Regular.ttf",
    "/usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf",
    kDejaVu,
};
// An array even for one path, because OpenFont takes its paths as an array reference.
const char* const kListFonts[] = {kDejaVu};

// SDL surfaces have to be released by SDL and not by delete. unique_ptr does not call this for a
// null pointer.
struct SurfaceFree {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;
struct FontClose {
  void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};
using Font = std::unique_ptr<TTF_Font, FontClose>;

// Calls TTF_Quit only if TTF_Init succeeded, so the library's count of starts and stops stays
// even.
struct TtfSession {
  bool Ok = TTF_Init() == 0;
  ~TtfSession() {
    if (Ok) TTF_Quit();
  }
};

// A font that is missing or does not open is passed over for the next path. Null means none
// worked, which Draw reports as an error.
template <std::size_t N>
Font OpenFont(const char* const (&paths)[N], int size) {
  for (const char* path : paths) {
    if (!FileExists(path)) continue;
    if (TTF_Font* font = TTF_OpenFont(path, size)) return Font(font);
  }
  return nullptr;
}

// Cell indices of an entry; items that are not numbers in range are skipped.
std::vector<int> EntryCells(const std::string& entry, int cell_count) {
  std::vector<int> cells;
  std::size_t start = 0;
  // For "3 13 x 23" in a grid of 120 cells the result is 3, 13, 23. Two spaces in a row give an
  // empty item, which does not parse and is dropped like the x.
  while (start < entry.size()) {
    std::size_t end = entry.find(' ', start);
    if (end == std::string::npos) end = entry.size();
    int value = -1;
    const auto [ptr, error] = std::from_chars(entry.data() + start, entry.data() + end, value);
    // The pointer test refuses items with trailing characters, such as "12a". The range test is
    // what lets Draw index its arrays with the results unchecked.
    if (error == std::errc() && ptr == entry.data() + end && value >= 0 && value < cell_count)
      cells.push_back(value);
    // After the last item this is one past the size, which ends the loop.
    start = end + 1;
  }
  return cells;
}

// The colour must already be mapped to the pixel format of the target. SDL clips the rectangle to
// the surface.
void Fill(SDL_Surface* target, int x, int y, int w, int h, Uint32 colour) {
  SDL_Rect rect{x, y, w, h};
  SDL_FillRect(target, &rect, colour);
}

// Draws UTF-8 text with its centre at (cx, cy), or with its right edge at right_x when
// that is given.
void DrawText(SDL_Surface* target, TTF_Font* font, const std::string& text, SDL_Color colour,
              int cx, int cy, int right_x = -1) {
  if (text.empty()) return;
  Surface glyphs(TTF_RenderUTF8_Blended(font, text.c_str(), colour));
  // Text that cannot be rendered is left out and the rest of the picture is still drawn.
  if (!glyphs) return;
  SDL_Rect where{cx - glyphs->w / 2, cy - glyphs->h / 2, glyphs->w, glyphs->h};
  // Replaces only the horizontal position; cy still gives the vertical centre. A negative right_x
  // means centred.
  if (right_x >= 0) where.x = right_x - glyphs->w;
  SDL_BlitSurface(glyphs.get(), nullptr, target, &where);
}

// Returns a copy of one grid. In a levels file grid is an index into the list; a file with a
// single grid accepts only 0.
Result<Level> PickGrid(const AnyRecord& record, std::int64_t grid) {
  if (const auto* levels = std::get_if<Levels>(&record)) {
    if (grid < 0 || grid >= static_cast<std::int64_t>(levels->level.size()))
      return Error{"no grid " + std::to_string(grid) + ": the file has " +
                   std::to_string(levels->level.size())};
    return levels->level[static_cast<std::size_t>(grid)];
  }
  // Progress yields an empty level here, which is never returned because the next test refuses
  // that kind. That test precedes the index test, so the message is about the kind of file.
  const Level level = std::holds_alternative<Level>(record) ? std::get<Level>(record)
                      : std::holds_alternative<Mirvela>(record)
                          ? MirvelaToLevel(std::get<Mirvela>(record))
                          : Level{};
  if (std::holds_alternative<DataSaver>(record)) return Error{"holds progress, not grids"};
  if (grid != 0) return Error{"no grid " + std::to_string(grid) + ": the file holds one grid"};
  return level;
}

// Works in two halves: it first collects letters, entry numbers and clue lines from the entries,
// then sizes the picture to fit them and paints. The caller owns the returned surface.
Result<Surface> Draw(const Level& level, const Scale& scale, const std::string& title) {
  const int kCell = scale.Cell, kMargin = scale.Margin, kLine = scale.Line,
            kMinWidth = scale.MinWidth;
  const int w = level.HorizontalCareaux, h = level.VerticalCareaux;
  // Keeps the cell count between 1 and 10000, and keeps w from being zero in the divisions below.
  if (w <= 0 || h <= 0 || w > 100 || h > 100) return Error{"the grid's size is not drawable"};
  const int cells = w * h;
  // The three lists run in parallel, so an entry that lacks its cells, answer or question is left
  // out.
  const std::size_t entries =
      std::min({level.CareauxToUse.size(), level.Answers.size(), level.Questions.size()});

  std::vector<std::string> letters(cells);
  std::vector<int> number(cells, 0);
  std::vector<std::string> lines;
  if (!title.empty()) lines.push_back(title);
  for (std::size_t k = 0; k < entries; ++k) {
    const std::vector<int> at = EntryCells(level.CareauxToUse[k], cells);
    std::u16string units = Utf8ToUtf16(level.Answers[k]);
    std::erase(units, u' ');
    // Puts letter j into the entry's cell j and stops at the shorter of the two. Where entries
    // cross, the later one writes the cell again.
    for (std::size_t j = 0; j < at.size() && j < units.size(); ++j)
      letters[at[j]] = Utf16ToUtf8(units.substr(j, 1));
    // If two entries start in one cell, it shows the number of the first. Numbers are k + 1, as in
    // the clue list, so 0 can mean none.
    if (!at.empty() && number[at[0]] == 0) number[at[0]] = static_cast<int>(k) + 1;
    // In a grid 10 wide, cells 23 and 33 differ by the width and run down, while 23 and 24 run
    // across. An entry with a single cell is listed as across.
    const bool down = at.size() >= 2 && at[1] - at[0] == w;
    lines.push_back(std::to_string(k + 1) + (down ? " عمودي: " : " أفقي: ") +
                    std::string(level.Answers[k]) + " - " + std::string(level.Questions[k]));
  }

  const int grid_w = w * kCell, grid_h = h * kCell;
  // A 10x12 grid at cell size 64 is 640 by 768. With margins it is 688 wide, so the minimum of 960
  // applies; 30 clue lines make the height 768 + 72 + 1200 = 2040.
  const int width = std::max(grid_w + 2 * kMargin, kMinWidth);
  const int height = grid_h + 3 * kMargin + static_cast<int>(lines.size()) * kLine;
  Surface image(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!image) return Error{std::string("cannot make a picture: ") + SDL_GetError()};

  // Declared before the fonts, so they are closed before its destructor shuts the font library
  // down.
  const TtfSession ttf;
  if (!ttf.Ok) return Error{std::string("cannot start the font renderer: ") + TTF_GetError()};
  const Font letter_font = OpenFont(kLetterFonts, kCell * 5 / 8);
  const Font small_font = OpenFont(kListFonts, kCell / 5),
             list_font = OpenFont(kListFonts, scale.ListFont);
  if (!letter_font || !small_font || !list_font)
    return Error{"no Arabic font found under /usr/share/fonts"};

  const SDL_PixelFormat* format = image->format;
  const Uint32 paper = SDL_MapRGB(format, 250, 248, 240), ink = SDL_MapRGB(format, 40, 40, 48);
  const Uint32 clue = SDL_MapRGB(format, 52, 73, 110), notch = SDL_MapRGB(format, 240, 190, 70);
  const Uint32 empty = SDL_MapRGB(format, 255, 255, 255);
  SDL_FillRect(image.get(), nullptr, paper);
  // Centres the grid when the minimum width leaves room: (960 - 640) / 2 = 160.
  const int left = (width - grid_w) / 2, top = kMargin;
  // The ink goes down first, 2 pixels larger on each side. Each cell is then filled 1 pixel inside
  // its edges, and the ink left showing forms the grid lines and the frame.
  Fill(image.get(), left - 2, top - 2, grid_w + 4, grid_h + 4, ink);
  for (int i = 0; i < cells; ++i) {
    // Cell 23 in a grid 10 wide is column 3, row 2.
    const int x = left + (i % w) * kCell, y = top + (i / w) * kCell;
    // A type list shorter than the grid gives an empty code for the remaining cells instead of a
    // read past its end.
    const std::string_view code =
        i < static_cast<int>(level.TypeCareaux.size()) ? level.TypeCareaux[i] : std::string_view();
    if (IsClueCode(code)) {
      Fill(image.get(), x + 1, y + 1, kCell - 2, kCell - 2, clue);
      // QNAA satisfies both tests and gets both notches.
      if (code == "QNA" || code == "QNAA")
        Fill(image.get(), x + 1, y + kCell / 2 - 6, 8, 12, notch);
      if (code == "QNB" || code == "QNAA")
        Fill(image.get(), x + kCell / 2 - 6, y + kCell - 9, 12, 8, notch);
      // Clue cells show neither a letter nor an entry number, even if an entry lists them.
      continue;
    }
    Fill(image.get(), x + 1, y + 1, kCell - 2, kCell - 2, empty);
    DrawText(image.get(), letter_font.get(), letters[i], {20, 20, 30, 255}, x + kCell / 2,
             y + kCell / 2 + 2);
    // The centre x of 0 is not used here, since the right edge is given.
    if (number[i] > 0)
      DrawText(image.get(), small_font.get(), std::to_string(number[i]), {150, 60, 40, 255}, 0,
               y + 10, x + kCell - 4);
  }
  int y = top + grid_h + 2 * kMargin;
  // Lines are shaped only now, for drawing, and aligned to the right margin. A title, when there
  // is one, was put in first and stands above the clues.
  for (const std::string& line : lines) {
    DrawText(image.get(), list_font.get(), ShapeArabic(line), {30, 30, 40, 255}, 0, y,
             width - kMargin);
    y += kLine;
  }
  return image;
}

// Only borrows the surface; the caller still owns it.
Status Save(SDL_Surface* image, const std::string& out_path) {
  if (IMG_SavePNG(image, out_path.c_str()) != 0)
    return Error{"cannot write " + out_path + ": " + IMG_GetError()};
  return Success();
}

// A single grid is drawn at the large scale and without a title.
Status Render(const Level& level, const std::string& out_path) {
  Result<Surface> image = Draw(level, kSingle, "");
  if (!image) return Error{image.ErrorMessage()};
  return Save(image.Value().get(), out_path);
}

// Grids first..first+count-1 of the series, in rows of kSheetColumns, right to left as the
// game reads.
Status RenderSheet(const std::vector<Level>& grids, std::size_t first, std::size_t count,
                   const std::string& out_path) {
  // All grids are drawn before the sheet is made, because its slots take the size of the widest
  // and the tallest picture.
  std::vector<Surface> drawn;
  int cell_w = 0, cell_h = 0;
  // Stops at the end of the series, so a count that runs past it gives a smaller sheet. The caller
  // must make sure that first is inside the series and count is at least 1: with nothing drawn,
  // columns would be 0 and the row count would divide by it.
  for (std::size_t g = first; g < first + count && g < grids.size(); ++g) {
    const Level& level = grids[g];
    Result<Surface> image =
        Draw(level, kSheet,
             "#" + std::to_string(g) + "  " + std::to_string(level.HorizontalCareaux) + "x" +
                 std::to_string(level.VerticalCareaux));
    if (!image) return Error{"grid " + std::to_string(g) + ": " + image.ErrorMessage()};
    cell_w = std::max(cell_w, image.Value()->w), cell_h = std::max(cell_h, image.Value()->h);
    drawn.push_back(std::move(image.Value()));
  }
  // Eight grids give 6 columns and (8 + 5) / 6 = 2 rows; three grids give 3 columns and one row.
  const int columns = std::min<int>(kSheetColumns, static_cast<int>(drawn.size()));
  const int rows = (static_cast<int>(drawn.size()) + columns - 1) / columns;
  Surface sheet(SDL_CreateRGBSurfaceWithFormat(0, columns * cell_w, rows * cell_h, 32,
                                               SDL_PIXELFORMAT_ARGB8888));
  if (!sheet) return Error{std::string("cannot make a picture: ") + SDL_GetError()};
  // This grey stays visible where a picture is smaller than its slot and where the last row is not
  // full.
  SDL_FillRect(sheet.get(), nullptr, SDL_MapRGB(sheet->format, 200, 200, 196));
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    const int column = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
    // Columns count from the right: with 6 columns, picture 0 lands in the rightmost slot, and
    // picture 7, in row 1 and column 1, starts at 4 * cell_w.
    SDL_Rect where{(columns - 1 - column) * cell_w, row * cell_h, drawn[i]->w, drawn[i]->h};
    SDL_BlitSurface(drawn[i].get(), nullptr, sheet.get(), &where);
  }
  return Save(sheet.get(), out_path);
}

}  // namespace

// Takes out the options that only render knows and leaves the others, in their order, to
// ParseFileArgs. The record is then drawn either as a sheet or as one grid.
int RunRender(const Args& args) {
  Args file_args;
  std::string out_path;
  // A count of 0 stands for "not given" and selects the single drawing. The parser refuses --count
  // 0, so the two cannot be confused.
  std::int64_t grid = 0, count = 0;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--out" || args[i] == "--grid" || args[i] == "--count") {
      if (i + 1 == args.size()) return BadArgs("render", std::string(args[i]) + " needs a value");
      const std::string_view value = args[++i];
      // i has already moved on to the value, so the option's name is at i - 1.
      if (args[i - 1] == "--out") {
        out_path = std::string(value);
        continue;
      }
      const bool is_count = args[i - 1] == "--count";
      // Both numbers share one parse through this reference. The lower limit of 0 holds for both,
      // the limits of 1 and 100 for --count alone.
      std::int64_t& number = is_count ? count : grid;
      const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
      if (error != std::errc() || end != value.data() + value.size() || number < 0 ||
          (is_count && (number < 1 || number > 100)))
        return BadArgs("render", is_count ? "--count takes a number of grids from 1 to 100"
                                          : "--grid takes a grid index (0, 1, ...)");
      continue;
    }
    file_args.push_back(args[i]);
  }
  if (out_path.empty()) return BadArgs("render", "--out PNG is required");
  const std::optional<FileArgs> parsed = ParseFileArgs("render", file_args, /*allow_as=*/true);
  if (!parsed) return kExitBadArgs;
  if (parsed->Files.size() != 1) return BadArgs("render", "render takes one FILE");

  const std::string& file = parsed->Files[0];
  Result<AnyRecord> record = LoadRecordFile(file, parsed->As);
  if (!record) {
    std::cerr << file << ": " << record.ErrorMessage() << "\n";
    return kExitFaults;
  }
  if (count > 0) {
    const auto* levels = std::get_if<Levels>(&record.Value());
    if (levels == nullptr) return BadArgs("render", "--count needs a levels file");
    // Keeps RenderSheet's condition that the first grid lies inside the series.
    if (grid >= static_cast<std::int64_t>(levels->level.size())) {
      std::cerr << file << ": no grid " << grid << ": the file has " << levels->level.size()
                << "\n";
      return kExitFaults;
    }
    if (Status drawn = RenderSheet(levels->level, static_cast<std::size_t>(grid),
                                   static_cast<std::size_t>(count), out_path);
        !drawn) {
      std::cerr << "zerunda-grids: render: " << drawn.ErrorMessage() << "\n";
      return kExitFaults;
    }
    return kExitOk;
  }
  Result<Level> level = PickGrid(record.Value(), grid);
  if (!level) {
    std::cerr << file << ": " << level.ErrorMessage() << "\n";
    return kExitFaults;
  }
  // Faults are only printed, since a faulty grid is worth seeing too. PickGrid has already checked
  // the index, and passing it on lets the warnings name the grid.
  for (const GridFault& fault : ValidateLevel(level.Value(), static_cast<int>(grid)))
    PrintFault(std::cerr, file, fault, "warning: ");
  if (Status drawn = Render(level.Value(), out_path); !drawn) {
    std::cerr << "zerunda-grids: render: " << drawn.ErrorMessage() << "\n";
    return kExitFaults;
  }
  return kExitOk;
}

}  // namespace zr::grids
