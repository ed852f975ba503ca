/*
 * Settles where the data comes from and, for a file, which one. ChooseInput repeats its question
 * while help is asked for, then hands over to AskInputFileName. That method keeps asking until a
 * name is well formed and no device, but returns with ok false when the file is not found, leaving
 * a new attempt to the caller.
 */
#include "files/input_dialogue.h"

#include "console/beep.h"
#include "console/help_screens.h"
#include "console/line_editor.h"
#include "console/questions.h"
#include "console/text.h"
#include "driver/context.h"
#include "files/directory_listing.h"
#include "files/file_names.h"

namespace korvanti {

namespace {

constexpr int kNameLineWidth = 79;
constexpr int kListingEntriesPerPage = 80;

}  // namespace

// input_from_file is both the default offered and the answer, so an earlier choice is proposed
// again.
void ChooseInput(Context& ctx, bool& input_from_file, std::string& input_file_name, bool& ok) {
  for (;;) {
    bool help_requested = false;
    AskYesNo(ctx, "INPUT FROM FILE", input_from_file ? 'Y' : 'N', input_from_file, help_requested);
    if (!help_requested) break;
    HelpInputSource(ctx);
  }
  if (input_from_file) {
    AskInputFileName(ctx, input_file_name, ok);
  } else {
    ok = true;  // the data will be typed at the keyboard
  }
}

void AskInputFileName(Context& ctx, std::string& name, bool& ok) {
  std::string directory_mask;
  for (;;) {
    // The /i name is typed in for the user at the first file question of the run only.
    const std::string prefilled = ctx.InputPrefillUsed ? std::string() : ctx.CommandLineInput;
    // Set before the answer is known: after help or a refused name the next question starts
    // without the prefilled text.
    ctx.InputPrefillUsed = true;
    std::string answer;
    bool abort_request = false;
    for (;;) {
      EDREABLN(ctx, "INPUT FILE NAME? ", ctx.InputNameDefault, prefilled, kNameLineWidth, answer,
               abort_request);
      if (!abort_request) break;
      ConfirmAbort(ctx, ctx.StartTime, abort_request);
    }
    // Handled before the answer is remembered, so "?" does not become the recalled name.
    if (answer == "?") {
      HelpInputFileName(ctx);
      continue;
    }
    // Kept before the checks, so that a refused name can be corrected with the recall key.
    if (!answer.empty()) {
      ctx.InputNameDefault = answer;
      ctx.SharedAnswerRecall = answer;
    }
    name = answer;
    bool valid = false;
    ValidateFileName(ctx, answer, valid);
    const bool device = IsDeviceName(answer);
    // Tested even when ValidateFileName has refused the name, so "clock$" gets both messages.
    if (device) {
      const std::string upper = ToUpperCase(answer);
      ctx.console.WriteLine(upper + " IS NOT ACCEPTABLE FOR INPUT");
      if (upper == "CON")
        ctx.console.WriteLine(
            "TO READ FROM THE KEYBOARD, YOU SHOULD ANSWER N(o) TO THE PREVIOUS QUESTION");
    }
    if (!valid || device) {
      Beep(ctx);
      continue;
    }
    name = ToLowerCase(FullPath(ctx, answer));
    ok = true;
    // The expanded path is tested, not the answer as typed. A directory exists but is no regular
    // file, so it is reported as not found.
    if (FileExists(ctx, name) && ctx.platform.drive.IsRegularFile(name)) return;
    Beep(ctx);
    ok = false;
    ctx.console.WriteLine("FILE " + name + " NOT FOUND");
    bool list = false;
    AskYesNoSelfHelp(ctx, "DIRECTORY", 'N', list);
    if (list) DirectoryListing(ctx, directory_mask, kListingEntriesPerPage, kNameLineWidth);
    return;
  }
}

}  // namespace korvanti
