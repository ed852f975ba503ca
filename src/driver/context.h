#pragma once
// Everything one run of the program owns: the console, the platform services, the program-wide
// settings, the remembered answers of the dialogues, the data set and the report channel. The
// driver owns one; a test builds a fresh one.
#include <string>

#include "driver/data_set.h"
#include "input/data_file.h"
#include "platform/console.h"
#include "platform/platform.h"
#include "report/output_channel.h"

namespace korvanti {

struct Context {
  Context(Console& console, Platform& platform) : console(console), platform(platform) {}

  Console& console;
  Platform& platform;

  // Program-wide settings of the driver.
  double StartTime = 0;
  std::string VersionText = "2.0";
  bool HelpRequested = false;
  int ColumnsPerRow = 6;
  std::string CommandLineInput;
  std::string CommandLineOutput;
  bool InputFromFile = true;
  std::string InputFileName;
  bool NamesInFile = true;
  bool EchoInput = false;
  std::string PageTitle;
  std::string DateTimeText;
  int Lag = 0;
  std::string LagDefaultText;
  bool PrintObservations = false;

  // Remembered answers of the questions.
  std::string SharedAnswerRecall;
  std::string InputNameDefault;
  std::string OutputNameDefault;
  bool InputPrefillUsed = false;   // the /i name is pre-filled only at the first input question
  bool OutputPrefillUsed = false;  // likewise the /o name

  DataSet data;
  DataFile DataFileStream;
  OutputChannel out;
};

}  // namespace korvanti
