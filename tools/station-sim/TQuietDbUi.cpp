#include "TQuietDbUi.h"

namespace {

class TQuietProgress final : public IWorkProgress
{
public:
    void SetInfoText(const QString&) override { }
    void SetProgressRange(int, int) override { }
    void SetProgress(int value) override { FValue = value; }
    int Progress() const override { return FValue; }
    void SetLogVisible(bool) override { }
    void SetLogText(const QString&) override { }
    void AppendLog(const QString&) override { }
    void KeepResponsive() override { }

private:
    int FValue = 0;
};

} // namespace

bool TQuietDbUi::AskYesNo(const QString& caption, const QString& text, bool)
{
    Messages << QStringLiteral("question refused: %1: %2").arg(caption, text);
    return false;
}

void TQuietDbUi::ShowMessage(TMsgDlgType, const QString& text)
{
    Messages << text;
}

std::unique_ptr<IWorkProgress> TQuietDbUi::BeginWork(const QString&)
{
    return std::make_unique<TQuietProgress>();
}
