/*
 * Decodes the splash picture with libjpeg into an RGB QImage and shows it in the start window.
 * DecodeJpegFile reads the whole file into memory, DecodeJpeg turns away empty data, and
 * DecodeInto runs the decoder with setjmp and longjmp, so any library error comes back as false
 * with the library's message. TfrmStart decodes in its constructor, sizes itself to the picture
 * and centres on the primary screen; Animate shows it and paints it at once.
 */
#include "ui/forms/Splash.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>

namespace {

// Bigger pictures are refused before any memory is taken for them.
constexpr JDIMENSION MaxSide = 8192;

// Manager must stay the first member: the library hands back a pointer to it, which the error exit
// casts to the whole struct.
struct TJpegError {
    jpeg_error_mgr Manager;
    std::jmp_buf Jump;
    char Message[JMSG_LENGTH_MAX];
};

// The library's own error exit ends the process; this one returns to the decoder instead.
[[noreturn]] void JpegErrorExit(j_common_ptr Info) {
    auto* Error = reinterpret_cast<TJpegError*>(Info->err);
    (*Info->err->format_message)(Info, Error->Message);
    // Returns to the setjmp in DecodeInto, which destroys the decompressor and copies the message.
    std::longjmp(Error->Jump, 1);
}

// Warnings are dropped rather than written to the console.
void JpegNoOutput(j_common_ptr) {}

// Only plain data lives in this frame, so the long jump skips no destructor.
bool DecodeInto(const unsigned char* Data, std::size_t Size, QImage* Image, char* Message) {
    jpeg_decompress_struct Info;
    TJpegError Error;
    Info.err = jpeg_std_error(&Error.Manager);
    Error.Manager.error_exit = JpegErrorExit;
    Error.Manager.output_message = JpegNoOutput;
    Error.Message[0] = '\0';
    // Zero on the first pass; any later library error lands here with a nonzero value.
    if (setjmp(Error.Jump)) {
        jpeg_destroy_decompress(&Info);
        std::snprintf(Message, JMSG_LENGTH_MAX, "%s", Error.Message);
        return false;
    }
    jpeg_create_decompress(&Info);
    // The library's signature takes a non-const pointer, though it only reads the data.
    jpeg_mem_src(&Info, const_cast<unsigned char*>(Data), static_cast<unsigned long>(Size));
    jpeg_read_header(&Info, TRUE);
    // Three components per pixel, the same layout as the rows of Format_RGB888.
    Info.out_color_space = JCS_RGB;
    // Checked after the header and before start_decompress takes buffers, so a 9000 by 100 picture
    // is refused without decoding.
    if (Info.image_width > MaxSide || Info.image_height > MaxSide) {
        jpeg_destroy_decompress(&Info);
        std::snprintf(Message, JMSG_LENGTH_MAX, "picture too large");
        return false;
    }
    jpeg_start_decompress(&Info);
    *Image = QImage(static_cast<int>(Info.output_width), static_cast<int>(Info.output_height),
                    QImage::Format_RGB888);
    if (Image->isNull() || Info.output_components != 3) {
        jpeg_destroy_decompress(&Info);
        std::snprintf(Message, JMSG_LENGTH_MAX, "cannot hold the picture");
        return false;
    }
    while (Info.output_scanline < Info.output_height) {
        // Each row is decoded straight into the image, one scanline per call.
        JSAMPROW Row = Image->scanLine(static_cast<int>(Info.output_scanline));
        jpeg_read_scanlines(&Info, &Row, 1);
    }
    jpeg_finish_decompress(&Info);
    jpeg_destroy_decompress(&Info);
    return true;
}

} // namespace

QImage DecodeJpeg(const unsigned char* Data, std::size_t Size, std::string* Error) {
    QImage Image;
    char Message[JMSG_LENGTH_MAX] = {};
    // Empty data is refused before the decoder runs, with "empty file" as the message.
    if (Size == 0 || !DecodeInto(Data, Size, &Image, Message)) {
        if (Error)
            *Error = Size == 0 ? "empty file" : Message;
        return QImage();
    }
    return Image;
}

QImage DecodeJpegFile(const QString& FileName, std::string* Error) {
    QFile File(FileName);
    if (!File.open(QIODevice::ReadOnly)) {
        if (Error)
            *Error = File.errorString().toStdString();
        return QImage();
    }
    const QByteArray Bytes = File.readAll();
    return DecodeJpeg(reinterpret_cast<const unsigned char*>(Bytes.constData()),
                      static_cast<std::size_t>(Bytes.size()), Error);
}

TfrmStart::TfrmStart(const QString& PictureFile)
    : TKVTForm(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      Image1(new QLabel(this)), FPicture(DecodeJpegFile(PictureFile)) {
    Image1->setObjectName("Image1");
    if (!FPicture.isNull())
        Image1->setPixmap(QPixmap::fromImage(FPicture));
    // Without a picture the label and window are 0 by 0.
    Image1->setGeometry(0, 0, FPicture.width(), FPicture.height());
    setFixedSize(FPicture.width(), FPicture.height());
    if (const QScreen* Screen = QGuiApplication::primaryScreen()) {
        // Centred on the whole screen, not its available area.
        const QRect Area = Screen->geometry();
        move(Area.center() - QPoint(width() / 2, height() / 2));
    }
    // Called here because this form is built without CreateForm.
    AfterConstruction();
}

void TfrmStart::Animate() {
    if (!HasPicture())
        return;
    show();
    repaint();
    // Lets the window system put the window up before start-up goes on without an event loop.
    QCoreApplication::processEvents();
}
