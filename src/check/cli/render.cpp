// Findings and messages into the lines that roster-check prints.

#include "check/cli/render.h"

#include "check/diagnostics/words.h"

namespace check::cli {

namespace {

const char* OptionOf(diagnostics::Action action) {
  switch (action) {
    case diagnostics::Action::ConvertToCp1251: return "--to-cp1251";
    case diagnostics::Action::MakeRosterFromTable: break;
  }
  return "--from-table";
}

diagnostics::CommandWords For(const text::CommandStyle& style) {
  return [&style](const diagnostics::Suggestion& suggestion) {
    return CommandLineOf(suggestion, style);
  };
}

}  // namespace

// A name that starts with a dash would read as an option: "--" ends the options.
std::string CommandLineOf(const diagnostics::Suggestion& suggestion,
                          const text::CommandStyle& style) {
  const char* option = OptionOf(suggestion.Do);
  if (suggestion.Source.starts_with("-"))
    return text::CommandLine(style, {option, "--", suggestion.Source, suggestion.Target});
  return text::CommandLine(style, {option, suggestion.Source, suggestion.Target});
}

std::string Rendered(const diagnostics::Message& message, const text::CommandStyle& style) {
  return diagnostics::Words(message, For(style));
}

std::string RenderedLine(const std::string& file, const diagnostics::Finding& finding,
                         const text::CommandStyle& style) {
  return diagnostics::LineOf(file, finding, For(style));
}

}  // namespace check::cli
