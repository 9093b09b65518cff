/*
 * Tests a read-only text box built on QPlainTextEdit, each one hosting it in a fresh 300 by 120
 * window. setText stores the text, and Text reads it back unchanged at once. The shown copy, with
 * each CR LF pair as one line feed, appears only once the event loop runs or showText is called,
 * which is why most tests call processEvents before reading toPlainText or the document. The tests
 * also check that many quick assignments reach the widget about once, that editing keys change
 * nothing, that long lines wrap, and what the box's own context menu offers.
 */
#include "platform/text_box.h"
#include "widget_helpers.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <memory>

namespace {

using platform::TextBox;

class TextBoxTest : public ::testing::Test {
  protected:
    // The window is small on purpose: 100 lines overflow its height, so a scroll bar appears, and
    // 400 characters must wrap across its width.
    TextBoxTest() : host(QRect(0, 0, 300, 120)) {}
    TextBox& box() { return *host.control; }
    testing_helpers::Hosted<TextBox> host;
};

TEST_F(TextBoxTest, TextReadsBackExactlyWhatWasSet)
{
    // The texts cover an empty text, a lone LF, a lone CR, blank lines, and tabs with trailing
    // blanks. None of these may be trimmed or have its line ends rewritten when read back.
    const QString texts[] = {QString(),
                             QStringLiteral("ред\r\n"),
                             QStringLiteral(" a \r\n\r\n b \r\n"),
                             QStringLiteral("no line end"),
                             QStringLiteral("lone\nfeed and\rreturn"),
                             QStringLiteral("\t tabs\tand trailing blanks   ")};
    for (const QString& text : texts) {
        box().setText(text);
        EXPECT_EQ(box().Text(), text);
        QCoreApplication::processEvents();
        EXPECT_EQ(box().Text(), text) << "showing the text does not change it";
    }
}

TEST_F(TextBoxTest, CrLfBreaksTheShownLines)
{
    box().setText(QStringLiteral("Първи\r\nВтори\r\n\r\nЧетвърти\r\n"));
    QCoreApplication::processEvents();
    EXPECT_EQ(box().toPlainText(), QStringLiteral("Първи\nВтори\n\nЧетвърти\n"));
    // Four CR LF pairs become four line feeds, which give five blocks; the last block is empty.
    EXPECT_EQ(box().document()->blockCount(), 5);
}

TEST_F(TextBoxTest, ManyAssignmentsShowOnlyTheLastTextOnce)
{
    host.show();
    QSignalSpy changed(&box(), &QPlainTextEdit::textChanged);
    QString report;
    // No event loop runs between the 2000 assignments, each of which adds one line. The shown text
    // therefore has 2000 line feeds, which give 2001 blocks.
    for (int i = 0; i < 2000; ++i) {
        report += QStringLiteral("line %1\r\n").arg(i);
        box().setText(report);
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(box().document()->blockCount(), 2001);
    EXPECT_TRUE(box().toPlainText().endsWith(QStringLiteral("line 1999\n")));
    EXPECT_LE(changed.size(), 2) << "the widget took the text once, not once per assignment";
    EXPECT_EQ(box().Text(), report);
}

TEST_F(TextBoxTest, ShowsTheLatestTextAlsoAfterAnEarlierOneWasShown)
{
    box().setText(QStringLiteral("one"));
    QCoreApplication::processEvents();
    box().setText(QStringLiteral("two"));
    // An empty text must also replace text that is already shown, even though it follows a "two"
    // that was never shown.
    box().setText(QString());
    QCoreApplication::processEvents();
    EXPECT_EQ(box().toPlainText(), QString());
    box().setText(QStringLiteral("six")); // as long as the kept "one"
    // showText is called without the event loop, so it alone must put "six" on screen.
    box().showText();
    EXPECT_EQ(box().toPlainText(), QStringLiteral("six"));
}

TEST_F(TextBoxTest, LockedButScrolledToTheTopWithAScrollBar)
{
    host.show();
    QString text;
    for (int i = 0; i < 100; ++i)
        text += QStringLiteral("ред %1\r\n").arg(i);
    box().setText(text);
    QCoreApplication::processEvents();
    // The text opens at the top, yet it is long enough that the scroll bar has room to move.
    EXPECT_EQ(box().verticalScrollBar()->value(), 0);
    EXPECT_GT(box().verticalScrollBar()->maximum(), 0);
    EXPECT_TRUE(box().verticalScrollBar()->isVisible());

    box().setFocus();
    // Typing, Delete and Backspace are sent to the focused box; the stored text and the shown text
    // must both stay as they were.
    QTest::keyClicks(&box(), QStringLiteral("xyz"));
    QTest::keyClick(&box(), Qt::Key_Delete);
    QTest::keyClick(&box(), Qt::Key_Backspace);
    EXPECT_EQ(box().Text(), text);
    EXPECT_EQ(box().toPlainText(),
              QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    EXPECT_TRUE(box().textInteractionFlags().testFlag(Qt::TextSelectableByMouse));
    EXPECT_FALSE(box().testAttribute(Qt::WA_InputMethodEnabled)) << "nor opens an input method";
}

TEST_F(TextBoxTest, LongLinesWrapAtTheWidth)
{
    host.show();
    // Replacing each "жжжж" with "жжж " gives 100 groups separated by spaces, where the line may
    // wrap. The one CR LF makes two blocks.
    box().setText(QString(400, u'ж').replace(QStringLiteral("жжжж"), QStringLiteral("жжж ")) +
                  QStringLiteral("\r\n"));
    QCoreApplication::processEvents();
    EXPECT_EQ(box().document()->blockCount(), 2);
    EXPECT_GT(box().document()->firstBlock().layout()->lineCount(), 1);
    box().setLineBackground(0, Qt::yellow);
    QTextCursor second(box().document());
    // Placing the caret one character past the start of the first block's second visual row puts
    // cursorRect's centre on that row.
    second.setPosition(box().document()->firstBlock().layout()->lineAt(1).textStart() + 1);
    const QImage shown = box().viewport()->grab().toImage();
    int yellow = 0; // pixels of its second row in the hue, or in ink laid over the hue
    for (int x = 0; x < shown.width(); ++x) {
        const QRgb pixel = shown.pixel(x, box().cursorRect(second).center().y());
        // Yellow has full red and no blue, while a white background has them equal. Counting
        // pixels with less blue than red therefore counts the hue.
        yellow += qBlue(pixel) < qRed(pixel) ? 1 : 0;
    }
    EXPECT_GT(yellow, shown.width() * 3 / 4) << "a wrapped line's hue reaches its next row";
}

// The box's own menu keeps the caret's line, offers "Копирай" only for a selection, and ends with
// the actions the box was given.
TEST_F(TextBoxTest, MenuKeepsTheCaretLineAndCopiesOnlyASelection)
{
    host.show();
    host.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host.window));
    box().setText(QStringLiteral("едно\r\nдве\r\n"));
    box().showText();
    box().setFocus();
    QSignalSpy caret(&box(), &TextBox::CaretLine);
    QAction given(QStringLiteral("друго"));
    box().addAction(&given);
    // Two passes: the first opens the menu with no selection through a keyboard context-menu
    // event. The second selects everything and, away from Windows, uses Shift+F10.
    for (const bool selected : {false, true}) {
        if (selected)
            box().selectAll();
        caret.clear();
        QContextMenuEvent open(QContextMenuEvent::Keyboard, {}, box().mapToGlobal(QPoint()));
#ifndef Q_OS_WIN // where Windows itself turns Shift+F10 into the menu's event
        if (selected)
            QTest::keyClick(&box(), Qt::Key_F10, Qt::ShiftModifier); // a laptop's Menu key
        else
#endif
            QApplication::sendEvent(&box(), &open);
        // Owning the menu deletes it after each pass, so the next findChild cannot find the
        // earlier menu.
        const std::unique_ptr<QMenu> menu(box().findChild<QMenu*>());
        ASSERT_TRUE(menu);
        EXPECT_TRUE(caret.isEmpty()) << "the menu took the focus, and the line stays";
        // value(0) gives null for an empty menu, so the assert fails rather than crashing.
        const QAction* copy = menu->actions().value(0);
        ASSERT_TRUE(copy && copy->text() == QStringLiteral("&Копирай"));
        EXPECT_EQ(copy->isEnabled(), selected);
        EXPECT_EQ(menu->actions().last(), &given);
    }
    // The right press that opens the menu is the box's own: in a page, Qt shuts every menu
    // after a press that no widget took.
    QMouseEvent right(QEvent::MouseButtonPress, QPointF(5, 5), box().mapToGlobal(QPointF(5, 5)),
                      Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    // Mouse presses on a QPlainTextEdit arrive at its viewport, so the event is sent there.
    QApplication::sendEvent(box().viewport(), &right);
    EXPECT_TRUE(right.isAccepted());
}

// The box shows what a plain editor shows for the text with each CR LF pair as one line feed;
// other carriage returns and line feeds stay as they are.
struct NamedText {
    const char* name;
    QString text;
};

class TextBoxShows : public TextBoxTest, public ::testing::WithParamInterface<NamedText> {};

TEST_P(TextBoxShows, CrLfPairsAsLineFeeds)
{
    const QString& text = GetParam().text;
    QPlainTextEdit plain;
    // The reference editor gets the text with only CR LF pairs replaced, so lone CRs and LFs reach
    // both widgets alike.
    plain.setPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    box().setText(text);
    QCoreApplication::processEvents();
    EXPECT_EQ(box().toPlainText(), plain.toPlainText());
    EXPECT_EQ(box().document()->blockCount(), plain.document()->blockCount());
    EXPECT_EQ(box().Text(), text);
}

QString LongReport()
{
    QString report;
    // Five thousand lines test the same rules on a large text.
    for (int i = 0; i < 5000; ++i)
        report += QStringLiteral("ред %1 = %2\r\n").arg(i).arg(i * 0.5);
    return report;
}

// Each case is named by its name field, which gtest requires to be letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Texts, TextBoxShows,
    ::testing::Values(NamedText{"CrLf", QStringLiteral("\r\n")},
                      NamedText{"Cr", QStringLiteral("\r")},
                      NamedText{"LetterCr", QStringLiteral("a\r")},
                      NamedText{"CrCrLf", QStringLiteral("\r\r\n")},
                      NamedText{"Mixed", QStringLiteral("a\r\r\nb\r\n\nc")},
                      NamedText{"LfCrLfCr", QStringLiteral("\n\r\n\r")},
                      NamedText{"CrInsideALine", QStringLiteral("x\ry\r\nz")},
                      NamedText{"CyrillicOneLine", QStringLiteral("без редове")},
                      NamedText{"LongReport", LongReport()}),
    [](const ::testing::TestParamInfo<NamedText>& info) { return std::string(info.param.name); });

} // namespace
