/*
 * Records what the code under test does with the user interface. BeginWork appends a Progress
 * record for a captioned scope and returns a FakeProgress that writes into that record by its
 * index. Each change increments the record's update counter, and destroying the FakeProgress marks
 * the record closed. A scope without a caption gets index -1, ignores every change and reports
 * progress 0. WorkScopes counts every call to BeginWork, while OpenWorkScopes counts progress
 * objects still alive.
 */
#include "FakeDbUi.h"

namespace {

class FakeProgress : public IWorkProgress
{
public:
    FakeProgress(FakeDbUi& ui, int dialog)
        : FUi(ui)
        , FDialog(dialog)
    {
        ++FUi.OpenWorkScopes;
    }
    ~FakeProgress() override
    {
        --FUi.OpenWorkScopes;
        // Only a captioned scope has a dialog record to close. The open-scope counter goes down
        // either way.
        if (FDialog >= 0)
            State().Open = false;
    }
    void SetInfoText(const QString& text) override { Update([&](auto& s) { s.InfoText = text; }); }
    void SetProgressRange(int minimum, int maximum) override
    {
        Update([&](auto& s) {
            s.Minimum = minimum;
            s.Maximum = maximum;
        });
    }
    void SetProgress(int value) override { Update([&](auto& s) { s.Value = value; }); }
    // Returns the value stored in the dialog record, so the code under test reads back what it
    // set.
    int Progress() const override { return FDialog >= 0 ? FUi.Dialogs[FDialog].Value : 0; }
    void SetLogVisible(bool visible) override { Update([&](auto& s) { s.LogVisible = visible; }); }
    void SetLogText(const QString& text) override { Update([&](auto& s) { s.Log = text; }); }
    void AppendLog(const QString& text) override { Update([&](auto& s) { s.Log += text; }); }
    void KeepResponsive() override {}

private:
    // The entry is looked up by index on every access, because appending to Dialogs can move its
    // elements.
    FakeDbUi::Progress& State() { return FUi.Dialogs[FDialog]; }
    template <typename F>
    void Update(F change)
    {
        if (FDialog < 0)
            return;
        change(State());
        // Updates is incremented after the change and only for captioned scopes, so tests can
        // count how often a dialog was touched.
        ++State().Updates;
    }

    FakeDbUi& FUi;
    int FDialog;
};

} // namespace

bool FakeDbUi::AskYesNo(const QString& caption, const QString& text, bool)
{
    Questions << caption + u'|' + text;
    // Scripted answers are taken from the front. Once they run out, every further question gets
    // DefaultAnswer.
    return Answers.isEmpty() ? DefaultAnswer : Answers.takeFirst();
}

void FakeDbUi::ShowMessage(TMsgDlgType type, const QString& text)
{
    Messages.append({type, text});
}

std::unique_ptr<IWorkProgress> FakeDbUi::BeginWork(const QString& caption)
{
    ++WorkScopes;
    int dialog = -1;
    if (!caption.isEmpty()) {
        Progress progress;
        progress.Caption = caption;
        Dialogs.append(progress);
        // The new dialog's index is the last position in Dialogs. It stays valid because entries
        // are only ever appended.
        dialog = static_cast<int>(Dialogs.size()) - 1;
    }
    return std::make_unique<FakeProgress>(*this, dialog);
}
