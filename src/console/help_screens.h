#pragma once
// The help screens: each writes its lines in HelpColour and sets NormalColour after them.

namespace korvanti {

struct Context;

void ShowInfoHint(Context& ctx);
void HelpInputSource(Context& ctx);
void HelpNamesInFile(Context& ctx);
void HelpEcho(Context& ctx);
void HelpNamesRow(Context& ctx);
void HelpObservationRow(Context& ctx);
void HelpInputFileName(Context& ctx);
void HelpOutputFileName(Context& ctx);
void HelpLeftMargin(Context& ctx);
void HelpFormFeed(Context& ctx);
void HelpPrintObservations(Context& ctx);
void HelpAnalysisVariable(Context& ctx);
void HelpAutocorrelationVariable(Context& ctx);
void HelpRunsVariable(Context& ctx);
void HelpDiagramVariable(Context& ctx);
void HelpGeneral(Context& ctx);

}  // namespace korvanti
