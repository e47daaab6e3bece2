#pragma once
// The serial settings and time-outs records, laid out as the Win32 DCB and
// COMMTIMEOUTS they stand in for. ConfigurePort fills them; the serial
// device applies them.
#include <cstdint>

namespace comm {

using HANDLE = int;  // the file descriptor of the open port
constexpr HANDLE INVALID_HANDLE_VALUE = -1;
constexpr uint32_t MAXDWORD = 0xFFFFFFFFu;

constexpr uint8_t NOPARITY = 0;
constexpr uint8_t ONESTOPBIT = 0;
constexpr uint32_t DTR_CONTROL_DISABLE = 0;
constexpr uint32_t RTS_CONTROL_DISABLE = 0;

struct DCB {
    uint32_t DCBlength;    // 0: size of this record, 28
    uint32_t BaudRate;     // 4
    uint32_t fBinary : 1;  // 8: flag word
    uint32_t fParity : 1;
    uint32_t fOutxCtsFlow : 1;
    uint32_t fOutxDsrFlow : 1;
    uint32_t fDtrControl : 2;
    uint32_t fDsrSensitivity : 1;
    uint32_t fTXContinueOnXoff : 1;
    uint32_t fOutX : 1;
    uint32_t fInX : 1;
    uint32_t fErrorChar : 1;
    uint32_t fNull : 1;
    uint32_t fRtsControl : 2;
    uint32_t fAbortOnError : 1;
    uint32_t fDummy2 : 17;
    uint16_t wReserved;   // 12
    uint16_t XonLim;      // 14
    uint16_t XoffLim;     // 16
    uint8_t ByteSize;     // 18
    uint8_t Parity;       // 19
    uint8_t StopBits;     // 20
    char XonChar;         // 21
    char XoffChar;        // 22
    char ErrorChar;       // 23
    char EofChar;         // 24
    char EvtChar;         // 25
    uint16_t wReserved1;  // 26
};
static_assert(sizeof(DCB) == 28);

struct COMMTIMEOUTS {
    uint32_t ReadIntervalTimeout;
    uint32_t ReadTotalTimeoutMultiplier;
    uint32_t ReadTotalTimeoutConstant;
    uint32_t WriteTotalTimeoutMultiplier;  // ms per byte written
    uint32_t WriteTotalTimeoutConstant;    // ms per write
};
static_assert(sizeof(COMMTIMEOUTS) == 20);

}  // namespace comm
