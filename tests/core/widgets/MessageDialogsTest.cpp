/*
 * Tests ShowMessageDialog and its shortcut boxes by answering each modal box automatically.
 * AnswerNextBox queues a zero-delay timer before the blocking call. When the box's event loop
 * fires it, the timer records the caption, text, icon, focused button and every button label, then
 * clicks the named button or rejects the box. The tests check the Czech button labels, the caption
 * chosen by dialog type, focus on the default button, and the TModalResult matching the clicked
 * button.
 */
#include "core/widgets/MessageDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Snapshot of the box as the answering timer saw it; focused stays empty when no button had focus.
struct TSeenBox
{
    QString caption;
    QString text;
    QString focused;
    QStringList buttons;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// Once the box is up, notes what it shows and clicks the button labelled
// `click` (empty: presses Escape).
void AnswerNextBox(const QString& click, TSeenBox& seen)
{
    QTimer::singleShot(0, [click, &seen] {
        // The timer can fire before the box is active; it then queues itself again instead of
        // giving up.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            AnswerNextBox(click, seen);
            return;
        }
        seen.caption = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        if (auto* focused = qobject_cast<QAbstractButton*>(box->focusWidget()))
            seen.focused = focused->text();
        QAbstractButton* target = nullptr;
        for (QAbstractButton* button : box->buttons()) {
            seen.buttons << button->text();
            if (button->text() == click)
                target = button;
        }
        // With no button of that label, the box is rejected as Escape would do.
        if (target)
            target->click();
        else
            box->reject();
    });
}

} // namespace

TEST(MessageDialogs, CaptionsFocusAndResults)
{
    // mtCustom boxes take their caption from the application display name.
    QApplication::setApplicationDisplayName(QStringLiteral("Skarvo"));
    struct Case
    {
        TMsgDlgType type;
        TMsgDlgButtons buttons;
        TMsgDlgBtn defaultButton;
        QString click;
        QString caption;
        QString focused;
        TModalResult result;
    };
    // The label clicked need not be on the box. "Ignorovat" on a Yes/No/Cancel box matches
    // nothing, so the box is rejected and the result is mrCancel.
    const Case cases[] = {
        { mtConfirmation, { mbYes, mbNo }, mbNo, "Ano", "Potvrzení", "Ne", mrYes },
        { mtConfirmation, { mbYes, mbNo }, mbYes, "Ne", "Potvrzení", "Ano", mrNo },
        { mtWarning, { mbOK }, mbOK, "Ok", "Varování", "Ok", mrOk },
        { mtError, { mbAbort, mbRetry, mbIgnore }, mbRetry, "Přerušit", "Chyba", "Opakovat", mrAbort },
        { mtInformation, { mbYes, mbNo, mbCancel }, mbCancel, "Ignorovat", "Informace", "Zrušit", mrCancel },
        { mtCustom, { mbYesToAll, mbNoToAll, mbAll }, mbNoToAll, "Ano všem", "Skarvo", "Ne všem",
            mrYesToAll },
        { mtCustom, { mbOK, mbHelp }, mbOK, "Nápověda", "Skarvo", "Ok", mrHelp },
    };
    for (const Case& c : cases) {
        TSeenBox seen;
        AnswerNextBox(c.click, seen);
        const TModalResult result
            = ShowMessageDialog(QStringLiteral("Zpráva"), c.type, c.buttons, c.defaultButton);
        const std::string label = c.caption.toStdString() + " / " + c.click.toStdString();
        // The label names the case by caption and clicked button, so a failure points to its row.
        EXPECT_EQ(result, c.result) << label;
        EXPECT_EQ(seen.caption, c.caption) << label;
        EXPECT_EQ(seen.focused, c.focused) << label;
        EXPECT_EQ(seen.text, QStringLiteral("Zpráva")) << label;
    }
}

TEST(MessageDialogs, EveryButtonIsRelabelled)
{
    TSeenBox seen;
    AnswerNextBox(QStringLiteral("Vše"), seen);
    // All eleven buttons at once; clicking "Vše" returns mrAll.
    const TModalResult result = ShowMessageDialog(QStringLiteral("x"), mtWarning,
        { mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp },
        mbYes);
    EXPECT_EQ(result, mrAll);
    QStringList labels = seen.buttons;
    // Labels are compared sorted because the order the box lays its buttons out in is not set by
    // the call.
    labels.sort();
    QStringList expected { "Ano", "Ne", "Ok", "Zrušit", "Přerušit", "Opakovat", "Ignorovat", "Vše", "Ne všem",
        "Ano všem", "Nápověda" };
    expected.sort();
    EXPECT_EQ(labels, expected);
    EXPECT_EQ(seen.icon, QMessageBox::Warning);
}

TEST(MessageDialogs, ConfirmActionAsksYesOrNo)
{
    TSeenBox seen;
    AnswerNextBox(QStringLiteral("Ano"), seen);
    // Empty text is replaced by the standard question, the second argument becomes the caption,
    // and No takes focus.
    EXPECT_TRUE(ConfirmAction(QString(), QStringLiteral("Smazat")));
    EXPECT_EQ(seen.text, QStringLiteral("Opravdu chcete provést vybranou akci?"));
    EXPECT_EQ(seen.caption, QStringLiteral("Smazat"));
    EXPECT_EQ(seen.focused, QStringLiteral("Ne"));
    EXPECT_EQ(seen.icon, QMessageBox::Question);

    TSeenBox escaped;
    // An empty label rejects the box, which ConfirmAction reports as false.
    AnswerNextBox(QString(), escaped);
    EXPECT_FALSE(ConfirmAction(QStringLiteral("Smazat měření?"), QStringLiteral("Smazat")));
    EXPECT_EQ(escaped.text, QStringLiteral("Smazat měření?"));
}

TEST(MessageDialogs, ShortcutBoxes)
{
    TSeenBox question;
    AnswerNextBox(QStringLiteral("Ano"), question);
    // AskQuestion uses the confirmation caption and focuses No.
    EXPECT_TRUE(AskQuestion(QStringLiteral("Pokračovat?")));
    EXPECT_EQ(question.caption, QStringLiteral("Potvrzení"));
    EXPECT_EQ(question.focused, QStringLiteral("Ne"));

    TSeenBox declined;
    AnswerNextBox(QStringLiteral("Ne"), declined);
    EXPECT_FALSE(AskQuestion(QStringLiteral("Pokračovat?")));

    // Each shortcut box shows a single Ok button, with caption and icon matching its kind.
    const struct
    {
        std::function<void(const QString&)> show;
        QString caption;
        QMessageBox::Icon icon;
    } boxes[] = {
        { ShowErrorBox, "Chyba", QMessageBox::Critical },
        { ShowWarningBox, "Varování", QMessageBox::Warning },
        { ShowInfoBox, "Informace", QMessageBox::Information },
    };
    for (const auto& box : boxes) {
        TSeenBox seen;
        AnswerNextBox(QStringLiteral("Ok"), seen);
        box.show(QStringLiteral("Text"));
        EXPECT_EQ(seen.caption, box.caption);
        EXPECT_EQ(seen.icon, box.icon);
        EXPECT_EQ(seen.buttons, QStringList { "Ok" });
    }
}
