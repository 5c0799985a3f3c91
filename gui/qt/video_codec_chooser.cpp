#include "gui/qt/video_codec_chooser.h"

#include "gui/qt/qt_messages.h"

#include <QInputDialog>

bool CQtVideoCodecChooser::Choose(platform::VideoCodec& codec) {
    // In the order of platform::VideoCodec.
    const QStringList names = {"Full frames (uncompressed)", "Motion JPEG"};
    QInputDialog dialog(DialogParent());
    dialog.setObjectName(ObjectName);
    dialog.setWindowTitle("Video Compression");
    dialog.setLabelText("Compressor:");
    dialog.setComboBoxItems(names);
    dialog.setComboBoxEditable(false);
    dialog.setTextValue(names.value(static_cast<int>(codec), names.front()));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    codec = static_cast<platform::VideoCodec>(std::max<qsizetype>(names.indexOf(dialog.textValue()), 0));
    return true;
}
