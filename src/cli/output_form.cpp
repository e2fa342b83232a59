/*
 * Decides in which form a command writes its output, from --format and the ending of the output
 * name, and words the refusals. outputForm checks --format against the command's forms and then,
 * through refuseFormatAgainstName, against the name; without --format, formOfName alone decides.
 * Endings are looked up in one list of known forms shared by the commands.
 */
#include "cli/output_form.h"

#include <algorithm>
#include <cctype>

#include "core/failure.h"
#include "platform/shown_name.h"

namespace tvx::cli {

namespace {

std::string lowered(std::string text) {
  // Through unsigned char, because tolower is undefined for negative values other than EOF.
  for (char& ch : text) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return text;
}

// Every form some command writes: an ending among them names that form.
const std::vector<std::string>& knownForms() {
  static const std::vector<std::string> forms = {"text", "csv", "json", "pdf", "png", "svg"};
  return forms;
}

bool isOneOf(const std::string& form, const std::vector<std::string>& forms) {
  return std::find(forms.begin(), forms.end(), form) != forms.end();
}

// With the prefix "--format ", pdf and csv become "--format pdf or --format csv"; a, b and c
// without a prefix become "a, b or c".
std::string either(const std::vector<std::string>& forms, const std::string& prefix) {
  std::string out;
  for (std::size_t i = 0; i < forms.size(); ++i) {
    if (i > 0) out += i + 1 == forms.size() ? " or " : ", ";
    out += prefix + forms[i];
  }
  return out;
}

std::string ending(const std::string& form) { return form == "text" ? ".txt" : "." + form; }

std::string endings(const std::vector<std::string>& forms) {
  std::vector<std::string> out;
  for (const std::string& f : forms) out.push_back(ending(f));
  return either(out, "");
}

}  // namespace

std::string formOfName(const std::string& path) {
  if (path == kStandardStream) return "";
  // Finds whichever of dot and slash comes last: in "runs.csv/sheet" that is the slash, so the
  // folder's ending does not count.
  const std::size_t dot = path.find_last_of("./");
  if (dot == std::string::npos || path[dot] != '.') return "";
  const std::string end = lowered(path.substr(dot + 1));
  if (end == "txt") return "text";
  // The form "text" is spelled .txt in names, so a name ending in .text gives no form.
  return end != "text" && isOneOf(end, knownForms()) ? end : "";
}

void refuseFormatAgainstName(const std::string& path, const std::string& format) {
  const std::string named = formOfName(path);
  // A name with no known ending disagrees with nothing: --format csv with "sheet.dat" passes.
  if (named.empty() || named == format) return;
  throw core::Failure{core::ExitStatus::Refused,
                      "--format " + format + " disagrees with -o " + platform::shownName(path) +
                          ": give a name ending in " + ending(format) + ", or leave --format out"};
}

std::string outputForm(const std::string& path, const std::optional<std::string>& format,
                       const std::vector<std::string>& forms, const std::string& what) {
  if (format) {
    const std::string form = lowered(*format);
    if (!isOneOf(form, forms))
      throw core::Failure{core::ExitStatus::Refused, "--format " + platform::shownName(*format) +
                                                         " is not a form of the " + what +
                                                         ": use " + either(forms, "")};
    refuseFormatAgainstName(path, form);
    return form;
  }
  if (path == kStandardStream)
    throw core::Failure{core::ExitStatus::Refused, "-o - needs the form of the " + what + ": add " +
                                                       either(forms, "--format ")};
  const std::string named = formOfName(path);
  // A known form the command does not write, such as png for a sheet, falls through to the refusal
  // just as an unknown ending does.
  if (isOneOf(named, forms)) return named;
  throw core::Failure{core::ExitStatus::Refused, "-o " + platform::shownName(path) + " is not a " +
                                                     what + " file: use a name ending in " +
                                                     endings(forms)};
}

}  // namespace tvx::cli
