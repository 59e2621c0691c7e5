// Report templates read from the module directory and filled; filled reports written.
#include "report/report_file.h"

#include <ctime>

#include "entry/data_file.h"
#include "support/atomic_file.h"
#include "support/codepage.h"
#include "support/dictionary.h"
#include "support/language.h"
#include "support/product.h"
#include "support/text.h"

namespace ortwal {
namespace {

std::string withPath(std::string_view message, std::string_view path) {
  return ReplaceFirstPlaceholder(Translate(message), path);
}

std::string withReason(std::string_view message, std::string_view path, const std::string& reason) {
  std::string text = withPath(message, path);
  if (!reason.empty()) text += ": " + reason;
  return text;
}

std::string twoDigits(int n) { return std::string{static_cast<char>('0' + n / 10 % 10), static_cast<char>('0' + n % 10)}; }

}  // namespace

ReportContext CurrentReportContext(const GearPairData& data) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // The batch tool's record has no module title: the product's is the same.
  return {data.ModuleTitle.empty() ? ProductTitle() : data.ModuleTitle,
          twoDigits(local.tm_mday) + "." + twoDigits(local.tm_mon + 1) + "." + std::to_string(local.tm_year + 1900)};
}

ReportText FillReportText(std::string_view templateHtml, const std::string& templatePath, ReportKind kind,
                          const GearPairData& data, const ReportContext& context) {
  ReportText report;
  report.title = ReportTitle(kind);
  if (!IsUtf8(templateHtml)) {
    report.error = {ReportErrorKind::TemplateUnreadable,
                    withReason("Шаблон отчета %s не читается", templatePath, Translate("это не текст UTF-8"))};
    return report;
  }
  FilledReport filled = FillReportTemplate(WithoutUtf8ByteOrderMark(templateHtml), kind, data, context);
  report.html = std::move(filled.html);
  if (!filled.unknownPlaceholders.empty()) {
    std::string names;
    for (const std::string& name : filled.unknownPlaceholders) names += (names.empty() ? "[" : ", [") + name + "]";
    report.error = {ReportErrorKind::UnknownPlaceholders,
                    ReplaceFirstPlaceholder(
                        withPath("В шаблоне отчета %s неизвестные переменные: %s", templatePath), names)};
  }
  return report;
}

ReportText FillReportFromModule(const std::string& moduleDir, ReportKind kind, const GearPairData& data,
                                const ReportContext& context) {
  const std::string path = ReportTemplatePath(moduleDir, kind, CurrentLanguage());
  const FileContents file = ReadWholeFile(path, kMaxReportBytes);
  if (file.status == ReadStatus::Ok) return FillReportText(file.bytes, path, kind, data, context);
  ReportText report;
  report.title = ReportTitle(kind);
  if (file.status == ReadStatus::Missing)
    report.error = {ReportErrorKind::TemplateMissing, withPath("Не найден шаблон отчета %s", path)};
  else
    report.error = {ReportErrorKind::TemplateUnreadable,
                    withReason("Шаблон отчета %s не читается", path,
                               file.status == ReadStatus::TooLarge ? Translate("слишком большой файл") : file.error)};
  return report;
}

ReportProblem WriteReportFile(const std::string& path, std::string_view bytes) {
  if (const auto failure = WriteFileAtomically(path, bytes))
    return {ReportErrorKind::FileUnwritable, UnableToWriteMessage(path) + ": " + *failure, *failure};
  return {};
}

}  // namespace ortwal
