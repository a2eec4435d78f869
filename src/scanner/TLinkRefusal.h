#pragma once

// Why the user's side refused the link to the radio: a host key the user did
// not trust, a host key other than the known one, a key passphrase the user
// did not give. Logging in again would only ask or be refused again, so the
// owner waits for the user before the next attempt.
enum class TLinkRefusal { None, HostKeyDeclined, HostKeyChanged, PassphraseCancelled };
