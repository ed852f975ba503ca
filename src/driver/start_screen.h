/*
 * Screen and memory steps the driver calls at start-up and at the end.
 */
#pragma once

namespace korvanti {

struct Context;

inline constexpr long REQUIRED_MEMORY = 87582;

void SetNormalColours(Context& ctx);
void ShowBanner(Context& ctx);
void DrawStatusLine(Context& ctx);
void ShowInformation(Context& ctx);
void CheckAndAllocateMemory(Context& ctx);
void ReleaseMemory(Context& ctx);

}  // namespace korvanti
