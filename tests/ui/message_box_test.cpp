// What the module shows the user beside its windows: message boxes (caption,
// translated text, buttons, answer) and the help window opened by F1.
#include "ui/message_box.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextBrowser>
#include <filesystem>
#include <vector>

#include "common/temp_dir.h"
#include "support/codepage.h"
#include "support/dictionary.h"
#include "support/language.h"
#include "ui/help.h"
#include "ui/modal_driver.h"

namespace ortwal {
namespace {

QString u(const char* utf8) { return QString::fromUtf8(utf8); }

class MessageBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ModuleDictionary().loadFromBytes(
        Utf8ToCp1251("\"Режимы нагружения заданы не корректно!\"=\"Load regimes are wrong!\"\r\n"
                     "\"VELMAR 5\"=\"Velmar five\"\r\n"));
    SetMessageCaption("VELMAR 5");
  }
  void TearDown() override {
    FreeDictionary();
    SetMessageCaption("");
  }
};

TEST_F(MessageBoxTest, EachKindHasItsIconButtonsCaptionAndTranslatedText) {
  struct Case {
    const char* name;
    MessageKind kind;
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
  };
  const Case cases[] = {
      {"error", MessageKind::Error, QMessageBox::Critical, QMessageBox::Ok},
      {"warning", MessageKind::Warning, QMessageBox::Warning, QMessageBox::Ok},
      {"information", MessageKind::Information, QMessageBox::Information, QMessageBox::Ok},
      {"question", MessageKind::Question, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<MessageBoxShown> shown;
    const ScopedMessageBoxHook hook([&](const MessageBoxShown& box) {
      shown.push_back(box);
      return QMessageBox::NoButton;
    });
    ShowMessage(nullptr, c.kind, "Режимы нагружения заданы не корректно!");
    ShowMessage(nullptr, c.kind, "Дальнейший расчет||не выполняется!");
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].icon, c.icon);
    EXPECT_EQ(shown[0].buttons, c.buttons);
    EXPECT_EQ(shown[0].caption, "Velmar five") << "the module's title, through the dictionary";
    EXPECT_EQ(shown[0].text, "Load regimes are wrong!");
    EXPECT_EQ(shown[1].text, u("Дальнейший расчет\nне выполняется!"));
  }
}

TEST_F(MessageBoxTest, TheAnswerComesBack) {
  struct Case {
    const char* name;
    MessageKind kind;
    QMessageBox::StandardButton pressed;
    bool result;
  };
  const Case cases[] = {
      {"yes", MessageKind::Question, QMessageBox::Yes, true},
      {"no", MessageKind::Question, QMessageBox::No, false},
      {"closed by its close box", MessageKind::Question, QMessageBox::NoButton, false},
      {"ok", MessageKind::Error, QMessageBox::Ok, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ScopedMessageBoxHook hook([&](const MessageBoxShown&) { return c.pressed; });
    EXPECT_EQ(ShowMessage(nullptr, c.kind, "Удалять текущий режим нагружения ?"), c.result);
  }
}

TEST_F(MessageBoxTest, WithoutAHookARealModalBoxAsks) {
  {
    const ScopedMessageBoxHook hook([](const MessageBoxShown&) { return QMessageBox::Yes; });
  }  // gone again: the box below is a real one
  QDialog window;
  window.show();
  QString caption, text;
  Qt::TextFormat format = Qt::AutoText;
  const auto answered = testing::WhenModal("messageBox", [&](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    ASSERT_NE(box, nullptr);
    caption = box->windowTitle();
    text = box->text();
    format = box->textFormat();
    EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::Yes));
    box->button(QMessageBox::No)->click();
  });
  EXPECT_FALSE(AskYesNo(&window, "Условие ROM < ROA на шестерне?"));
  ASSERT_TRUE(*answered);
  EXPECT_EQ(caption, "Velmar five");
  EXPECT_EQ(text, u("Условие ROM < ROA на шестерне?"));
  EXPECT_EQ(format, Qt::PlainText) << "a '<' in a message is text, not markup";
}

class HelpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directory(dir.path() / "help");
    testing::WriteBytes(dir.file("help/112.html"),
                        "<html><head><meta charset=\"utf-8\"><title>Геометрия</title></head>"
                        "<body><h1>Геометрический расчет</h1></body></html>");
    SetHelpDirectory(dir.path().string() + "/");
  }
  void TearDown() override {
    CloseHelp();
    SetHelpDirectory("");
  }

  static QString shownText() {
    auto* browser = HelpWindow()->findChild<QTextBrowser*>("helpBrowser");
    return browser ? browser->toPlainText() : QString();
  }

  ortwal::testing::TempDir dir;
};

TEST_F(HelpTest, F1ShowsTheWindowsTopicInOneModelessHelpWindow) {
  QDialog window;
  InstallHelp(&window, 111);
  InstallHelp(&window, 112);  // installing again changes the topic, it adds no second F1
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

  QTest::keyClick(&window, Qt::Key_F1);
  QDialog* help = HelpWindow();
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(help->isVisible());
  EXPECT_FALSE(help->isModal());
  EXPECT_TRUE(shownText().contains(u("Геометрический расчет"))) << shownText().toStdString();

  ShowHelp(161, &window);
  EXPECT_EQ(HelpWindow(), help) << "the same window, reused";
  EXPECT_TRUE(shownText().contains("161"));
  EXPECT_TRUE(shownText().contains(QString::fromStdString(dir.file("help/161.html"))))
      << "a missing page names the file it looked for";

  ShowHelp(112, &window);
  EXPECT_TRUE(shownText().contains(u("Геометрический расчет"))) << "the page comes back after the message";
}

// In English a topic shows its page of help/en/ and, where that page is
// missing, its Russian page rather than a message.
TEST_F(HelpTest, EnglishPageWhereThereIsOneElseTheRussianPage) {
  std::filesystem::create_directory(dir.path() / "help/en");
  testing::WriteBytes(dir.file("help/en/112.html"),
                      "<html><head><meta charset=\"utf-8\"><title>Geometry</title></head>"
                      "<body><h1>Geometry calculation</h1></body></html>");
  testing::WriteBytes(dir.file("help/111.html"),
                      "<html><head><meta charset=\"utf-8\"></head><body><h1>Данные</h1></body></html>");
  const std::string module = dir.path().string() + "/";
  LoadLanguage(module, Language::English);  // no dictionary here: only the language matters
  ShowHelp(112);
  EXPECT_EQ(HelpPagePath(112), QString::fromStdString(dir.file("help/en/112.html")));
  EXPECT_TRUE(shownText().contains("Geometry calculation")) << shownText().toStdString();
  ShowHelp(111);
  EXPECT_TRUE(shownText().contains(u("Данные"))) << shownText().toStdString();
  LoadLanguage(module, Language::Russian);
  ShowHelp(112);
  EXPECT_TRUE(shownText().contains(u("Геометрический расчет"))) << shownText().toStdString();
}

TEST_F(HelpTest, F1InAModalWindowOpensHelpBesideIt) {
  QDialog owner;
  owner.show();
  QDialog modal(&owner);
  modal.setObjectName("calculationWindow");
  InstallHelp(&modal, 112);
  bool shown = false;
  QWidget* helpParent = nullptr;
  const auto ran = testing::WhenModal("calculationWindow", [&](QWidget* active) {
    active->activateWindow();
    if (QTest::qWaitForWindowActive(active)) {
      QTest::keyClick(active, Qt::Key_F1);
      shown = HelpWindow() && HelpWindow()->isVisible();
      helpParent = HelpWindow() ? HelpWindow()->parentWidget() : nullptr;
    }
    modal.reject();
  });
  modal.exec();
  ASSERT_TRUE(*ran);
  EXPECT_TRUE(shown);
  EXPECT_EQ(helpParent, &modal) << "a child of the modal window is not blocked by it";
}

// The module's own pages, as staged beside the library: every topic of the
// windows is there, in UTF-8, with a title, and its links lead to pages that exist.
TEST(HelpPages, EveryTopicIsStagedAndItsLinksResolve) {
  const int topics[] = {101, 111, 112, 131, 132, 161};
  const QString helpDir = QStringLiteral(ORTWAL_MODULE_DIR) + "help/";
  const QRegularExpression link(QStringLiteral("href=\"([^\"#]*)(#[^\"]*)?\""));
  for (int topic : topics) {
    SCOPED_TRACE(topic);
    QFile page(helpDir + QString::number(topic) + ".html");
    ASSERT_TRUE(page.open(QIODevice::ReadOnly)) << page.fileName().toStdString();
    const QByteArray bytes = page.readAll();
    const QString html = QString::fromUtf8(bytes);
    EXPECT_EQ(html.toUtf8(), bytes) << "not UTF-8";
    EXPECT_TRUE(html.contains(QRegularExpression("<title>[^<]+</title>")));
    for (const auto& m : link.globalMatch(html)) {
      const QString target = m.captured(1);
      if (target.isEmpty() || target.startsWith("http")) continue;
      EXPECT_TRUE(QFile::exists(helpDir + target)) << target.toStdString();
    }
  }
}

}  // namespace
}  // namespace ortwal
