#pragma once

// Connection and run state of the scanner controller, in this order.
enum TMikrotikControllerState { msUnknown, msDisconnected, msConnecting, msConnected, msScan, msSnoop };
