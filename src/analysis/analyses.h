#pragma once
// The four analyses; each writes one section body to the report for the current VariableColumn.

namespace korvanti {

struct Context;

void ReportStandardMeasures(Context& ctx);
// The lag question of the autocorrelation loop: highest lag min(40, PresentCount - 2).
void AskLag(Context& ctx);
void ReportAutocorrelations(Context& ctx, int count, int lag);
void ReportRuns(Context& ctx, int count);
void ReportDistributionDiagram(Context& ctx, int count);

}  // namespace korvanti
