/*
 * Tests TfCmdDlg, a progress dialog with an info label, a progress bar and a read-only log, and
 * TLongWorkScope, which wraps a long job around it. While Pracuji is set, the dialog refuses to
 * close. TLongWorkScope sets Pracuji and shows the dialog. It also disables the main window under
 * a child named dimmingLayer, and undoes all of this when it leaves scope. The dialog also owns a
 * TCmd reached through Cmd().
 */
#include "core/widgets/TfCmdDlg.h"
#include "core/widgets/TLongWorkScope.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

TEST(TfCmdDlg, DesignedTextsAndNames)
{
    TfCmdDlg dialog;
    EXPECT_EQ(dialog.windowTitle(), "Název operace");
    // Children are found by object name, so renaming a widget in the form breaks these lookups.
    const auto* label = dialog.findChild<QLabel*>("lblInfo");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "Informace o probíhající činnosti ...");
    EXPECT_EQ(dialog.InfoText(), label->text());
    ASSERT_NE(dialog.findChild<QProgressBar*>("pbInfo"), nullptr);
    const auto* log = dialog.findChild<QPlainTextEdit*>("synedtProgressLog");
    ASSERT_NE(log, nullptr);
    EXPECT_TRUE(log->isReadOnly());

    dialog.SetInfoText("Zálohuji databázi");
    EXPECT_EQ(label->text(), "Zálohuji databázi");
}

TEST(TfCmdDlg, ProgressOutsideTheRangeIsZero)
{
    TfCmdDlg dialog;
    struct Case
    {
        int minimum, maximum, value, expected;
    };
    // A value outside minimum..maximum sets the progress to the minimum, not to the nearest end.
    // So 101 in 0..100 gives 0, and 11 in 5..10 gives 5.
    const Case cases[] = {
        { 0, 100, 40, 40 },
        { 0, 100, 100, 100 },
        { 0, 100, 101, 0 },
        { 0, 100, -1, 0 },
        { 0, 10, 0, 0 },
        { 5, 10, 7, 7 },
        { 5, 10, 11, 5 },
    };
    for (const Case& c : cases) {
        dialog.SetProgressRange(c.minimum, c.maximum);
        // Sets a middle value first, so a result equal to the minimum cannot be left over from the
        // previous case.
        dialog.SetProgress((c.minimum + c.maximum) / 2);
        dialog.SetProgress(c.value);
        EXPECT_EQ(dialog.Progress(), c.expected) << c.value << " in " << c.minimum << ".." << c.maximum;
    }
}

TEST(TfCmdDlg, LogScrollsToItsEndAndCanHide)
{
    TfCmdDlg dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QStringList lines;
    for (int i = 0; i < 200; ++i)
        lines << QStringLiteral("řádek %1").arg(i);
    dialog.SetLogText(lines.join('\n'));
    QApplication::processEvents();
    const auto* log = dialog.findChild<QPlainTextEdit*>("synedtProgressLog");
    // 200 lines overflow the log, so the scroll bar has a range. After the text is set, it rests
    // at the bottom.
    EXPECT_GT(log->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(log->verticalScrollBar()->value(), log->verticalScrollBar()->maximum());
    dialog.AppendLog("konec");
    // AppendLog adds its text as a new line after the last one.
    EXPECT_TRUE(dialog.LogText().endsWith("řádek 199\nkonec"));

    dialog.SetLogVisible(false);
    // Hiding the log shrinks the dialog to a fixed 86 pixels; showing it restores 375.
    EXPECT_EQ(dialog.height(), 86);
    EXPECT_FALSE(log->isVisible());
    dialog.SetLogVisible(true);
    EXPECT_EQ(dialog.height(), 375);
    EXPECT_TRUE(log->isVisible());
}

TEST(TfCmdDlg, RefusesToCloseWhileWorking)
{
    TfCmdDlg dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    dialog.SetPracuji(true);
    EXPECT_TRUE(dialog.Pracuji());
    // close() returns false while working, and Escape does not dismiss the dialog either.
    EXPECT_FALSE(dialog.close());
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible());
    dialog.SetPracuji(false);
    EXPECT_TRUE(dialog.close());
    EXPECT_FALSE(dialog.isVisible());
}

TEST(TfCmdDlg, RunsCommandsThroughItsOwnInterpreter)
{
    TfCmdDlg dialog;
    dialog.Cmd().ClearLog();
    EXPECT_TRUE(dialog.Cmd().DoCmd("echo záloha").startsWith("záloha\n"));
    // Cmd() returns the same object each time, so interpreter state such as the working folder
    // carries over between calls.
    EXPECT_EQ(&dialog.Cmd(), &dialog.Cmd());
}

TEST(TLongWorkScope, DimsAndDisablesTheWindowWhileTheDialogWorks)
{
    QWidget mainWindow;
    mainWindow.resize(600, 400);
    mainWindow.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&mainWindow));
    // Parented to mainWindow, which deletes it at the end of the test.
    auto* dialog = new TfCmdDlg(&mainWindow);
    {
        TLongWorkScope scope(&mainWindow, *dialog);
        EXPECT_FALSE(mainWindow.isEnabled());
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_TRUE(dialog->isEnabled());
        EXPECT_TRUE(dialog->Pracuji());
        const auto* layer = mainWindow.findChild<QWidget*>("dimmingLayer");
        ASSERT_NE(layer, nullptr);
        EXPECT_TRUE(layer->isVisible());
        EXPECT_EQ(layer->geometry(), mainWindow.rect());
        EXPECT_FALSE(dialog->close());
        // KeepResponsive is static and can be called while the scope is active.
        TLongWorkScope::KeepResponsive();
    }
    EXPECT_TRUE(mainWindow.isEnabled());
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(dialog->Pracuji());
    // The dimming layer is removed, not just hidden.
    EXPECT_EQ(mainWindow.findChild<QWidget*>("dimmingLayer"), nullptr);
}
