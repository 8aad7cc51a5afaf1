#pragma once
// The open recording as the main window holds it: its header, its kind and size, and the frames read
// from it.
#include "recording/Header.h"

#include <QPoint>
#include <QtGlobal>

#include <array>
#include <vector>

struct TRecordingState {
    std::vector<quint8> FHeaderBytes = std::vector<quint8>(kHeaderBytesLength, 0);
    TDLHeader FDLHeader;
    TPTHeader FPTHeader;
    int FFileType = kFileTypeDL; // kFileTypeDL, kFileTypePT, kFileTypeUnknown
    qint64 FDataSize = 0; // bytes of sample pairs after the header
    TFrame FReadBuf{}; // last block read
    TFrame FFrame{}; // frame on screen
    TFrame FFrameIfft{}; // filtered frame as display levels
    std::array<QPoint, kFrameSamples> FXYPoints{}; // X-Y dot centres of the frame on screen, while the X-Y view is on
};
