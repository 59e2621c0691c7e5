// The help window: one modeless dialog with a text browser, reused for every topic.
#include "ui/help.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QKeySequence>
#include <QPointer>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "support/language.h"
#include "ui/accessible_names.h"
#include "ui/translate_window.h"
#include "ui/window_placement.h"

namespace ortwal {
namespace {

constexpr char kTopicProperty[] = "helpTopic";

std::string& helpDirectory() {
  static std::string dir;
  return dir;
}

QPointer<QDialog>& helpWindow() {
  static QPointer<QDialog> window;
  return window;
}

QDialog* makeHelpWindow(QWidget* parent) {
  auto* window = new QDialog(parent);
  window->setObjectName(QStringLiteral("helpWindow"));
  window->setWindowTitle(TranslateText("Справка"));
  window->setModal(false);
  window->setAttribute(Qt::WA_QuitOnClose, false);  // closing it must never end a host's event loop
  window->setMinimumSize(360, 240);  // a few lines of a page still readable
  window->resize(720, 600);          // the first time; then as the user left it
  RememberPlacement(window);
  auto* browser = new QTextBrowser(window);
  browser->setObjectName(QStringLiteral("helpBrowser"));
  browser->setOpenExternalLinks(true);
  auto* layout = new QVBoxLayout(window);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(browser);
  NameControls(window);
  return window;
}

QString missingPageHtml(int topic, const QString& path) {
  return QStringLiteral("<html><body><h3>%1</h3><p>%2</p></body></html>")
      .arg(TranslateText("Раздел справки не найден").toHtmlEscaped(),
           TranslateText("Страница справки %1 отсутствует: нет файла %2.")
               .arg(QString::number(topic), QDir::toNativeSeparators(path))
               .toHtmlEscaped());
}

}  // namespace

void SetHelpDirectory(std::string moduleDir) { helpDirectory() = std::move(moduleDir); }

QString HelpPagePath(int topic) {
  const QString help = QString::fromStdString(helpDirectory()) + QStringLiteral("help/");
  const QString name = QString::number(topic) + QStringLiteral(".html");
  // An English page where there is one; a topic without it keeps its Russian page.
  if (CurrentLanguage() == Language::English) {
    const QString english = help + QStringLiteral("en/") + name;
    if (QFileInfo(english).isFile()) return english;
  }
  return help + name;
}

void InstallHelp(QWidget* window, int topic) {
  if (!window) return;
  // One shortcut per window: two F1 shortcuts in one window would be
  // ambiguous and neither would fire.
  auto* shortcut = window->findChild<QShortcut*>(QStringLiteral("helpShortcut"), Qt::FindDirectChildrenOnly);
  if (!shortcut) {
    shortcut = new QShortcut(QKeySequence(Qt::Key_F1), window);
    shortcut->setObjectName(QStringLiteral("helpShortcut"));
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, window,
                     [shortcut, window] { ShowHelp(shortcut->property(kTopicProperty).toInt(), window); });
  }
  shortcut->setProperty(kTopicProperty, topic);
}

void ShowHelp(int topic, QWidget* from) {
  QWidget* owner = from ? from->window() : QApplication::activeModalWidget();
  if (!owner) owner = QApplication::activeWindow();
  QPointer<QDialog>& window = helpWindow();
  if (!window) {
    window = makeHelpWindow(owner);
  } else if (window->parentWidget() != owner && owner != window) {
    // Beside the window that asked: a modal window blocks every window but
    // its own children, so the help window moves under it.
    const QRect placed = window->geometry();
    window->setParent(owner, window->windowFlags());
    window->setGeometry(placed);
  }

  auto* browser = window->findChild<QTextBrowser*>(QStringLiteral("helpBrowser"));
  const QString path = HelpPagePath(topic);
  if (QFileInfo(path).isFile()) {
    const QUrl page = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    // The browser skips a source it already has, though a message may stand there now.
    if (browser->source() == page)
      browser->reload();
    else
      browser->setSource(page);
  } else {
    browser->setHtml(missingPageHtml(topic, path));
  }
  window->show();
  window->raise();
  window->activateWindow();
}

QDialog* HelpWindow() { return helpWindow().data(); }

void CloseHelp() { delete helpWindow().data(); }

}  // namespace ortwal
