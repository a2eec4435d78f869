#pragma once

#include <QEvent>
#include <memory>

// The messages the workers and the window post to the UI thread, numbered as
// the user-message base (1024) plus 100, 101 and 102 always were.
inline constexpr QEvent::Type kStartupContinuationEvent = static_cast<QEvent::Type>(1024 + 100);
inline constexpr QEvent::Type kMapUpdateEvent = static_cast<QEvent::Type>(1024 + 101);
inline constexpr QEvent::Type kScanCycleEvent = static_cast<QEvent::Type>(1024 + 102);

// A posted message that owns its record: the event queue frees it with the
// event, also when the receiver is gone before it is delivered.
template <typename TRecord, QEvent::Type EventType> class THandOverEvent : public QEvent
{
public:
    static constexpr QEvent::Type kType = EventType;

    explicit THandOverEvent(std::unique_ptr<TRecord> record = nullptr)
        : QEvent(EventType)
        , Record(std::move(record))
    {
    }

    std::unique_ptr<TRecord> Record;
};
