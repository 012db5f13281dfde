#pragma once
// The splash window shown while the program starts: the picture "splash.jpg" of the program
// folder in a borderless window on top, centred on the screen.

#include <QImage>
#include <QString>
#include <string>

#include "ui/forms/KVTForm.h"

class QLabel;

// Decodes a JPEG file; a null image and Error set when the file is missing or no JPEG the
// decoder can read.
QImage DecodeJpegFile(const QString& FileName, std::string* Error = nullptr);
QImage DecodeJpeg(const unsigned char* Data, std::size_t Size, std::string* Error = nullptr);

class TfrmStart : public TKVTForm {
    Q_OBJECT

public:
    // Without a readable picture the window stays empty and Animate shows nothing.
    explicit TfrmStart(const QString& PictureFile);

    bool HasPicture() const { return !FPicture.isNull(); }
    // Shows the window and paints it at once, before the start-up goes on.
    void Animate();

    QLabel* Image1;

private:
    QImage FPicture;
};
