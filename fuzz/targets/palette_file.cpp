// The palette (.PAL) reader of Tesk as the palette dialog's Load button runs it, on a file held in
// memory: a file that is not a palette is refused with its message and changes nothing, one that
// is becomes the dialog's ramp and key points.
#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_target.h"
#include "fuzz/tesk_support.h"
#include "gui/dialogs/palette_dialog.h"

VYKF_FUZZ_TARGET(palette_file) {
    static vykf_fuzz::MemoryFile file;
    static vykf_fuzz::ChooseThis chooser;
    vykf_fuzz::silence_messages();
    chooser.path = file.hold(data, size);
    platform::ScopedFileChooser scoped(chooser);
    CDialogPalette dialog;
    dialog.OnLoad();
    dialog.RebuildRamp();
    for (int entry : {0, 128, 255}) {
        dialog.SelectEntry(entry);
        if (dialog.CanDeleteNode())
            dialog.OnDeleteNode();
    }
    (void)dialog.GetTable();
    return 0;
}
