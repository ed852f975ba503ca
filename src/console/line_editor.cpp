#include "console/line_editor.h"

#include <algorithm>

#include "console/beep.h"
#include "console/key_codes.h"
#include "driver/context.h"
#include "platform/program_stop.h"
#include "platform/screen_model.h"

namespace korvanti {

namespace {

// The insert mode shows a taller cursor: it starts at scan line 3 and ends where the saved one does.
constexpr std::uint8_t kInsertStartLine = 3;

// One editing call: the answer being edited and where it stands on the console line.
struct EditState {
  std::string_view prompt;
  std::string recall;       // a copy: Esc may replace it for the rest of the call, never the caller's
  std::string text;         // the answer being edited
  std::string last_edit;    // the text after the latest BackSpace, Delete or typed character
  int line_width = 79;      // rightmost column the prompt and the answer may occupy
  int row = 1;              // the console line, counted in the window
  int start_column = 1;     // column of the answer's first character
  int cursor_column = 1;    // start_column .. start_column + text length
  bool insert_mode = true;
  CursorShape saved_shape;  // as found at entry; every return restores it

  std::size_t Room() const { return static_cast<std::size_t>(line_width) - prompt.size(); }
  int EndColumn() const { return start_column + static_cast<int>(text.size()); }
  std::size_t Position() const { return static_cast<std::size_t>(cursor_column - start_column); }
};

CursorShape InsertShape(CursorShape saved) { return CursorShape{kInsertStartLine, saved.end}; }

// Makes the console line show `cells` from `column` on. Cells that already show the same character
// in the current colours are left alone, so a redraw sends the terminal only what changed; each
// stretch of cells that differ is written at once.
void ShowCells(Context& ctx, int row, int column, std::string_view cells) {
  const ScreenModel& screen = ctx.console.Screen();
  const Window& window = screen.GetWindow();
  const std::uint8_t attr = screen.TextAttr();
  const int first = window.left + column - 1;  // absolute column of cells[0]
  // A line wider than the window is cut there.
  cells = cells.substr(0, static_cast<std::size_t>(std::max(0, window.right - first + 1)));
  std::size_t i = 0;
  while (i < cells.size()) {
    // The row as it reads now: a stretch written may have scrolled it.
    const Cell* const shown = &screen.At(window.top + row - 1, first);
    const auto shows = [&](std::size_t k) {
      return shown[k] == Cell{static_cast<std::uint8_t>(cells[k]), attr};
    };
    while (i < cells.size() && shows(i)) ++i;
    if (i == cells.size()) break;
    // A byte that moves the cursor goes alone, as the cursor is set before every stretch.
    std::size_t end = i + 1;
    const auto moves = [&](std::size_t k) {
      return MovesTheCursor(static_cast<std::uint8_t>(cells[k]));
    };
    if (!moves(i))
      while (end < cells.size() && !moves(end) && !shows(end)) ++end;
    ctx.console.GotoXY(column + static_cast<int>(i), row);
    ctx.console.Write(cells.substr(i, end - i));
    i = end;
  }
}

// Blank columns 1 to line width, then the prompt and the text from column 1.
void RedrawLine(Context& ctx, const EditState& s) {
  constexpr std::string_view kBlanks =
      "                                                                                ";
  static_assert(kBlanks.size() == kScreenWidth);  // the window cuts the line there in any case
  const std::size_t used = s.prompt.size() + s.text.size();
  ShowCells(ctx, s.row, 1, s.prompt);
  ShowCells(ctx, s.row, s.start_column, s.text);
  const std::size_t width = std::min(static_cast<std::size_t>(s.line_width), kBlanks.size());
  if (width > used)
    ShowCells(ctx, s.row, static_cast<int>(used) + 1, kBlanks.substr(0, width - used));
}

void ShowText(Context& ctx, const EditState& s) { ShowCells(ctx, s.row, s.start_column, s.text); }

void RecallText(Context& ctx, EditState& s) {
  if (s.recall.empty()) {
    Beep(ctx);
    return;
  }
  s.text = s.recall.substr(0, s.Room());
  RedrawLine(ctx, s);
  s.cursor_column = s.EndColumn();
}

void ToggleInsertMode(Context& ctx, EditState& s) {
  s.insert_mode = !s.insert_mode;
  ctx.console.SetCursorShape(s.insert_mode ? InsertShape(s.saved_shape) : s.saved_shape);
}

void DeleteUnderCursor(Context& ctx, EditState& s) {
  if (s.Position() < s.text.size()) s.text.erase(s.Position(), 1);
  RedrawLine(ctx, s);
  s.last_edit = s.text;
}

void DeleteLeftOfCursor(Context& ctx, EditState& s) {
  if (s.cursor_column > s.start_column) {
    s.text.erase(s.Position() - 1, 1);
    RedrawLine(ctx, s);
    --s.cursor_column;
  }
  s.last_edit = s.text;
}

// Esc clears the line. When the user has edited, the cleared text becomes the recall text, so that
// CursorUp can bring it back.
void ClearAnswer(Context& ctx, EditState& s) {
  if (!s.last_edit.empty()) s.recall = s.text;
  s.text.clear();
  RedrawLine(ctx, s);
  s.cursor_column = s.start_column;
}

void TypeCharacter(Context& ctx, EditState& s, char c) {
  if (s.text.size() >= s.Room()) {
    Beep(ctx);
    return;
  }
  if (s.insert_mode || s.Position() >= s.text.size())
    s.text.insert(s.Position(), 1, c);
  else
    s.text[s.Position()] = c;
  ++s.cursor_column;
  s.last_edit = s.text;
  ShowText(ctx, s);
}

void HandleExtendedKey(Context& ctx, EditState& s, std::uint8_t code) {
  switch (code) {
    case kKeyHome:
      s.cursor_column = s.start_column;
      break;
    case kKeyUp:
      RecallText(ctx, s);
      break;
    case kKeyLeft:
      if (s.cursor_column > s.start_column) --s.cursor_column;
      break;
    case kKeyRight:
      if (s.cursor_column < s.line_width && s.cursor_column < s.EndColumn()) ++s.cursor_column;
      break;
    case kKeyEnd:
      s.cursor_column = s.EndColumn();
      break;
    case kKeyInsert:
      ToggleInsertMode(ctx, s);
      break;
    case kKeyDelete:
      DeleteUnderCursor(ctx, s);
      break;
    default:
      Beep(ctx);
      break;
  }
}

[[noreturn]] void StopForLongPrompt(Context& ctx, std::string_view message) {
  ctx.console.WriteLine(message);
  Beep(ctx);
  StopProgram(0);
}

// The editing loop shared by both forms, once the start check has passed.
void EditLine(Context& ctx, std::string_view prompt, std::string_view recall,
              std::string_view prefilled, int line_width, std::string& answer,
              bool& abort_request) {
  EditState s;
  s.prompt = prompt;
  s.recall = recall;
  s.text = prefilled;
  s.line_width = line_width;
  s.row = ctx.console.WhereY();
  s.start_column = static_cast<int>(prompt.size()) + 1;
  s.cursor_column = s.start_column;
  abort_request = false;

  s.saved_shape = ctx.console.GetCursorShape();
  ctx.console.SetCursorShape(InsertShape(s.saved_shape));

  ShowCells(ctx, s.row, 1, prompt);
  ShowCells(ctx, s.row, s.start_column, s.text);

  for (;;) {
    ctx.console.GotoXY(s.cursor_column, s.row);
    const std::uint8_t key = ctx.console.ReadKey();
    switch (key) {
      case kExtendedKey:
        // A lone 0 without its second code has no meaning and is passed over.
        if (ctx.console.KeyPressed()) HandleExtendedKey(ctx, s, ctx.console.ReadKey());
        break;
      case kCtrlC:
        answer.clear();
        abort_request = true;
        ctx.console.SetCursorShape(s.saved_shape);
        return;
      case kBackSpace:
        DeleteLeftOfCursor(ctx, s);
        break;
      case kEnter:
        ctx.console.WriteLine();
        answer = s.text;
        ctx.console.SetCursorShape(s.saved_shape);
        return;
      case kEsc:
        ClearAnswer(ctx, s);
        break;
      default:
        if (key >= 32 && key <= 254)
          TypeCharacter(ctx, s, static_cast<char>(key));
        else
          Beep(ctx);
        break;
    }
  }
}

}  // namespace

void EDREABLN(Context& ctx, std::string_view prompt, std::string_view recall,
              std::string_view prefilled, int line_width, std::string& answer,
              bool& abort_request) {
  if (static_cast<int>(prompt.size() + prefilled.size()) + 1 > line_width)
    StopForLongPrompt(ctx, "Out of range error during EDREABLN, Prompt + default too long");
  EditLine(ctx, prompt, recall, prefilled, line_width, answer, abort_request);
}

void EDREABLN(Context& ctx, std::string_view prompt, std::string_view recall, int line_width,
              std::string& answer, bool& abort_request) {
  if (static_cast<int>(prompt.size()) + 1 > line_width)
    StopForLongPrompt(ctx, "Out of range error during EDREABLN, Prompt too long");
  EditLine(ctx, prompt, recall, {}, line_width, answer, abort_request);
}

}  // namespace korvanti
