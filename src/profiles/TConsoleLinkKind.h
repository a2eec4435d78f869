#pragma once

// What carries the radio's console: Telnet, or SSH (encrypted, with the
// radio's host key checked).
enum class TConsoleLinkKind
{
    Telnet,
    Ssh
};
