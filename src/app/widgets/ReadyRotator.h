#pragma once

class TRotator;
class TWorkerSupervisor;

// The rotator when it is connected and its worker runs; otherwise the error
// box says which is missing and the answer is nullptr.
TRotator* ReadyRotator(TWorkerSupervisor& supervisor);
