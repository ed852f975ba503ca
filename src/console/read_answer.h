#pragma once
// How every question reads its answer: the editor at width 79 without a pre-filled answer; an
// abort request goes to ConfirmAbort, and when the user cancels the question is asked again.
#include <string>
#include <string_view>

namespace korvanti {

struct Context;

inline constexpr int kAnswerLineWidth = 79;

void ReadAnswer(Context& ctx, std::string_view prompt, std::string_view recall, std::string& answer);

}  // namespace korvanti
