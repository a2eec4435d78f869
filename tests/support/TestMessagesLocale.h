#pragma once

#include <QByteArray>

// The user's locale for messages (LC_ALL) while the object lives, restored
// afterwards: a first start picks its language by it.
class TestMessagesLocale
{
public:
    explicit TestMessagesLocale(const QByteArray& locale);
    ~TestMessagesLocale();
    TestMessagesLocale(const TestMessagesLocale&) = delete;
    TestMessagesLocale& operator=(const TestMessagesLocale&) = delete;

private:
    QByteArray previous_;
    bool hadPrevious_;
};
